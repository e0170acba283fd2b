#pragma once
// Places rectangles on a page of fixed size and takes them back, so that many small
// pictures can share one GPU texture. Rows ("shelves") of a few height classes keep
// freed room usable by the next picture of about the same height.

#include <vector>

namespace vz {

class PagePacker {
 public:
  struct Place {
    int x = 0, y = 0, w = 0, h = 0;
  };
  PagePacker(int width, int height) : width_(width), height_(height) {}

  /// Room for `w` x `h` pixels; false when the page has none.
  bool Add(int w, int h, Place& place);
  /// Gives back a place Add returned.
  void Remove(const Place& place);
  /// Places handed out and not given back.
  int Count() const { return count_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Span {
    int x, w;
  };
  struct Shelf {
    int y, h;
    std::vector<Span> free;  // by x, never touching one another
  };
  static int HeightClass(int h);
  int width_, height_;
  int top_ = 0;  // where the next shelf starts
  int count_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace vz
