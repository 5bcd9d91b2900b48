#pragma once
// The kit's dress-up components: DressupManagerWOVideoAd (part and prop panels, reward badges; its props
// carry ObjManager records) and SimpleDressup (one part). Keys: kit/scenes/keys.h; names: keys.h.
//
//   kit::dressup::registerTypes();   // app/modules.cpp, with the other modules
namespace kit::dressup {

void registerTypes();

} // namespace kit::dressup
