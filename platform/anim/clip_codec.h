#pragma once
// Reading clips from scene files (shared by the Animation clip field and Animator states).
#include <string>

#include "platform/anim/clip.h"
#include "platform/reflect/field_codec.h"

namespace anim {

// Reads "duration", "loop" and "tracks" of `j` (other keys are the caller's). `where` starts messages.
void readClip(AnimClip& clip, const reflect::Json& j, reflect::FieldContext& ctx, const std::string& where);
// Why a sprite name cannot be used, or "" (a file stem under sprites/, .svg or .png).
std::string spriteProblem(const std::string& name, const std::string& assetRoot);
// Fails the load unless every key of `j` is one of `allowed`.
void onlyKeys(const reflect::Json& j, std::initializer_list<const char*> allowed, reflect::FieldContext& ctx,
              const std::string& where);

} // namespace anim
