#pragma once
// Shared by the kit's scene tests: the services' engine fixture with the kit's types registered.
#include "kit/scenes/scenes.h"
#include "platform/reflect/call.h"
#include "services/common/test_support.h"

namespace kit::scenes::testing {

using services::common::testing::Recorder;

struct KitTest : services::common::testing::ServicesTest {
    void SetUp() override
    {
        ServicesTest::SetUp();
        kit::scenes::registerTypes();
    }
    // A wired action that calls op on every component of target.
    static reflect::Actions calls(core::Object& target, const std::string& op)
    {
        reflect::Actions a;
        a.list.push_back(reflect::Action{&target, op, {}, {}});
        return a;
    }
};

} // namespace kit::scenes::testing
