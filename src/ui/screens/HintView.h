#pragma once

#include "ui/BaseView.h"

namespace vz {

class Text;

/// A level's hint in the tips style: a short, funny nudge, free. Closed by its button or a
/// tap beside it; the level it belongs to closes it when it ends.
class HintView : public BaseView {
  VZ_COMPONENT(HintView)
 public:
  Text* textHint = nullptr;

  /// data[0]: the hint text.
  void OnOpen(const ViewData& data) override;
};

}  // namespace vz
