#pragma once
// Libraries the game opens when first needed (SDL_LoadObject) rather than at process start,
// so their loading does not delay the first frame.

#include <SDL_loadso.h>

namespace vz {

/// Binds `fn` to the function `name` of an opened library; false when it has none.
template <class F>
bool BindFunction(void* library, const char* name, F& fn) {
  fn = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return fn != nullptr;
}

}  // namespace vz
