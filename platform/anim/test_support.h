#pragma once
// What the anim tests share: an engine with the module installed, and a scene-file reader context.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/anim/anim.h"
#include "platform/core/engine.h"
#include "platform/reflect/field_codec.h"
#include "platform/testing/engine_test.h"

namespace anim::testing {

struct AnimFixture : enginetest::EngineTest {
    AnimFixture() : EngineTest(enginetest::kAnim) {}
};

struct Context : reflect::FieldContext {
    [[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }
    void resolveObject(const std::string&, std::function<void(core::Object*)>) {}
    core::Object* templateRoot(const std::string&) { return nullptr; }
    std::string assetRoot() const { return std::string(TY_SOURCE_DIR) + "/platform/anim/testdata"; }
};

// Reads a field value from JSON text the way the scene loader would; throws with the load error.
template <class T>
T read(const char* json)
{
    Context ctx;
    T value{};
    reflect::FieldCodec<T>::read(value, reflect::Json::parse(json), ctx);
    return value;
}

} // namespace anim::testing
