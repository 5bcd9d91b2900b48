#pragma once
// The garage ("TruckAssembling"): truck assembly, washing and fuelling.
namespace game::garage {

void registerTypes();

} // namespace game::garage
