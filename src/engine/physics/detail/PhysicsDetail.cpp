/*
 * Cuts outlines into convex polygons that Box2D accepts and works out where a collider sits on its
 * body. SplitOutline cleans an outline, rejects unusable ones and turns it counter-clockwise
 * before it fans or ear-clips it; that order matters, since the convexity and ear tests hold only
 * for that winding. MakePolygon takes one piece at a time, already in metres, and checks it
 * afresh, since corners that differ in the outline can weld at that size.
 */
#include "engine/physics/detail/PhysicsDetail.h"

#include <box2d/b2_common.h>
#include <box2d/b2_contact.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace vz::detail {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a. The floats are widened before subtracting, so small turns are not rounded away.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Shoelace sum, positive for counter-clockwise and negative for clockwise. The unit square (0,0),
// (1,0), (1,1), (0,1) sums to 0 + 1 + 1 + 0 = 2, halved to 1.
double SignedArea(const std::vector<Vec2>& p) {
  double area = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area * 0.5;
}

bool SegmentsCross(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  double d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
  double d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  // Each segment needs the other's ends strictly on opposite sides; a touching end or a shared
  // line gives a zero and does not count as crossing.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

/// Edges that are not neighbours must not cross.
bool IsSimple(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  return true;
}

/// For a counter-clockwise outline: no corner turns clockwise.
bool IsConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

// Takes a counter-clockwise triangle. The border counts as inside, so a corner lying exactly on a
// candidate ear's edge blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping of a simple counter-clockwise outline.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<Vec2>>& out) {
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Each pass removes one entry from idx and leaves p alone: five corners, none on a straight
  // edge, give two clipped ears and the final triangle.
  while (idx.size() > 3) {
    bool clipped = false;
    size_t m = idx.size();
    for (size_t i = 0; i < m && !clipped; ++i) {
      size_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      double turn = Cross(p[ia], p[ib], p[ic]);
      if (turn == 0) {  // a corner on a straight edge adds nothing
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;
      bool empty = true;
      for (size_t k : idx)
        if (k != ia && k != ib && k != ic && InTriangle(p[k], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({p[ia], p[ib], p[ic]});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    // Without a removal the next round would be identical and the loop would never end.
    if (!clipped) return false;
  }
  out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return true;
}

}  // namespace

float Affine2::MaxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

Affine2 ShapeToBody(const Node* colliderNode, const Node* bodyNode) {
  Mat4 m;
  // Parents multiply from the left, so the collider's own transform applies first. The body's own
  // matrix stays out; only its scale comes back in below.
  for (const Node* n = colliderNode; n && n != bodyNode; n = n->Parent()) m = n->LocalMatrix() * m;
  Vec3 s = bodyNode->LossyScale();
  Affine2 t;
  t.a = m.m[0] * s.x;
  t.b = m.m[1] * s.y;
  t.c = m.m[4] * s.x;
  t.d = m.m[5] * s.y;
  t.tx = m.m[12] * s.x;
  t.ty = m.m[13] * s.y;
  return t;
}

void WakeTouching(b2Body* moved) {
  for (b2ContactEdge* e = moved->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

bool SplitOutline(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& pieces, std::string& reason) {
  // Repeated corners (and a closing point equal to the first) carry no shape.
  std::vector<Vec2> clean;
  for (Vec2 v : p)
    if (clean.empty() || !(clean.back() == v)) clean.push_back(v);
  while (clean.size() > 1 && clean.front() == clean.back()) clean.pop_back();
  p = std::move(clean);
  if (p.size() < 3) {
    reason = "an outline needs at least 3 different points";
    return false;
  }
  if (!IsSimple(p)) {
    reason = "the outline crosses itself";
    return false;
  }
  double area = SignedArea(p);
  if (area == 0) {
    reason = "the outline has no area";
    return false;
  }
  if (area < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p)) {
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
      pieces.push_back(std::move(p));
      return true;
    }
    // A fan of pieces sharing the first corner.
    for (size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
      // With a limit of 8, ten corners give p0 to p7, then p0, p7, p8, p9: stepping by 6 makes
      // neighbouring pieces share the edge from p0 to p7.
      std::vector<Vec2> piece{p[0]};
      for (size_t k = start; k < p.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices); ++k)
        piece.push_back(p[k]);
      pieces.push_back(std::move(piece));
    }
    return true;
  }
  if (!Triangulate(p, pieces)) {
    reason = "the outline cannot be split into triangles";
    return false;
  }
  return true;
}

bool MakePolygon(const std::vector<b2Vec2>& points, b2PolygonShape& out) {
  // Box2D welds corners closer than half a linear slop and asserts on what is left when
  // it is not a proper polygon; do the same checks first.
  const float weld = 0.5f * b2_linearSlop;
  std::vector<b2Vec2> kept;
  for (const b2Vec2& v : points) {
    if (!v.IsValid()) return false;
    bool unique =
        std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& k) { return b2DistanceSquared(v, k) < weld * weld; });
    if (unique) kept.push_back(v);
  }
  if (kept.size() < 3) return false;
  // Convex hull (monotone chain), dropping corners on straight edges.
  std::sort(kept.begin(), kept.end(),
            [](const b2Vec2& l, const b2Vec2& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
  };
  std::vector<b2Vec2> hull(2 * kept.size());
  size_t k = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], kept[i]) <= 1e-12) --k;
    hull[k++] = kept[i];
  }
  // The upper chain runs back from right to left, starting after the rightmost point, which is
  // already on the hull; the bound lower keeps it from popping the finished lower chain.
  for (size_t i = kept.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], kept[i]) <= 1e-12) --k;
    hull[k++] = kept[i];
  }
  // The upper chain ends on the starting point again, so that last entry is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  double area = 0;
  for (size_t i = 0; i < hull.size(); ++i) area += cross(hull[0], hull[i], hull[(i + 1) % hull.size()]);
  if (area * 0.5 < 1e-6) return false;  // Box2D needs a clearly positive area for the centroid
  out.Set(hull.data(), static_cast<int32>(hull.size()));
  return true;
}

}  // namespace vz::detail
