#pragma once
// IRenderObject: a component that draws with GL after the canvas it lives on has been
// drawn (debug outlines). It adds itself while shown; the renderer calls each in the order
// they were added.

#include <vector>

namespace vz {

class Canvas;

class IRenderObject {
 public:
  virtual ~IRenderObject() = default;
  /// Draws with GL; called once per rendered frame, after `canvas` is drawn.
  virtual void OnRenderObject(const Canvas& canvas) = 0;

  static void Add(IRenderObject* r);
  static void Remove(IRenderObject* r);
  static const std::vector<IRenderObject*>& All();
};

}  // namespace vz
