/*
 * Makes the dress-up component types known to the reflection registry by name; registerTypes()
 * must run before anything looks those names up.
 */
#include "kit/dressup/dressup.h"

#include "kit/dressup/dressup_manager.h"
#include "kit/dressup/obj_manager.h"
#include "kit/dressup/simple_dressup.h"
#include "platform/reflect/registry.h"

namespace kit::dressup {

void registerTypes()
{
    reflect::registerType<ObjManager>("ObjManager");
    reflect::registerType<DressupManagerWOVideoAd>("DressupManagerWOVideoAd");
    reflect::registerType<SimpleDressup>("SimpleDressup");
}

} // namespace kit::dressup
