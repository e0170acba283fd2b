#pragma once
// Places rectangles on a page of fixed size and takes them back, so that many small
// pictures can share one GPU texture. Rows ("shelves") of a few height classes keep
// freed room usable by the next picture of about the same height. Room a tall picture
// leaves beside it on its shelf (a screen's background) becomes a region of shelves of
// its own for smaller pictures, given back to the shelf when they have all gone.

#include <vector>

namespace vz {

class PagePacker {
 public:
  struct Place {
    int x = 0, y = 0, w = 0, h = 0;
  };
  PagePacker(int width, int height);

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
  // A rectangle of the page with shelves of its own: the whole page, or room carved out
  // of a taller shelf of the region `parent`.
  struct Region {
    int x = 0, y = 0, w = 0, h = 0;
    int parent = -1;
    int top = 0;        // where the next shelf starts, from y
    int count = 0;      // places in it, a region carved from it counting as one
    bool gone = false;  // given back (kept so that the indices of later ones hold)
    std::vector<Shelf> shelves;
  };
  static int HeightClass(int h);
  bool AddIn(Region& region, int w, int h, Place& place);
  void Give(Region& region, Shelf& shelf, Span span);
  int width_, height_;
  int count_ = 0;
  std::vector<Region> regions_;  // [0] is the page; a carved region after the one it is carved from
};

}  // namespace vz
