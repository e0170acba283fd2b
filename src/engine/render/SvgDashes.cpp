#include "engine/render/SvgDashes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace vz {
namespace {
constexpr double kPi = 3.14159265358979323846;
// Curves are followed in chords that stray at most this many user units from them (the
// rasteriser's own flattening is as fine), a curve without a known radius in steps of at
// most kStep units.
constexpr double kStray = 0.1;
constexpr double kStep = 3;
constexpr int kMaxSteps = 4096;
// An outline of more points, or a pattern that would cut it into more dashes, is left to
// the rasteriser: a document from outside must not cost without bound.
constexpr size_t kMaxPoints = 200000;
constexpr double kMaxDashes = 20000;
// Coordinates written out are kept to hundredths in a 64-bit integer: an outline reaching
// further than this is left as it was.
constexpr double kMaxCoordinate = 1e12;

struct Pt {
  double x = 0, y = 0;
};

struct Subpath {
  std::vector<Pt> pts;
};

struct Attribute {
  std::string name, value;
};

// The attributes of a tag from just past its name to its end; false when it does not read.
bool ReadAttributes(const std::string& s, size_t at, size_t end, std::vector<Attribute>& out) {
  while (at < end) {
    while (at < end && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    if (at >= end) break;
    size_t name = at;
    while (at < end && s[at] != '=' && !std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    std::string n = s.substr(name, at - name);
    while (at < end && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    if (at >= end || s[at] != '=') return false;
    ++at;
    while (at < end && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    if (at >= end || (s[at] != '"' && s[at] != '\'')) return false;
    const char quote = s[at++];
    const size_t close = s.find(quote, at);
    if (close == std::string::npos || close >= end) return false;
    out.push_back({n, s.substr(at, close - at)});
    at = close + 1;
  }
  return true;
}

const std::string* Find(const std::vector<Attribute>& attrs, const char* name) {
  for (const Attribute& a : attrs)
    if (a.name == name) return &a.value;
  return nullptr;
}

bool Number(const std::string* v, double& out) {
  if (!v) return false;
  char* end = nullptr;
  out = std::strtod(v->c_str(), &end);
  if (end == v->c_str() || !std::isfinite(out)) return false;
  while (*end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  return *end == '\0' || std::string(end) == "px";
}

// Path data, read number by number.
class PathReader {
 public:
  explicit PathReader(const std::string& d) : d_(d) {}
  void Skip() {
    while (at_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[at_])) || d_[at_] == ',')) ++at_;
  }
  bool AtEnd() {
    Skip();
    return at_ >= d_.size();
  }
  bool AtCommand() {
    Skip();
    return at_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[at_])) && d_[at_] != 'e' && d_[at_] != 'E';
  }
  char Command() { return d_[at_++]; }
  bool Num(double& v) {
    Skip();
    if (at_ >= d_.size()) return false;
    // Path data's numbers only (strtod would take hex, "inf" and "nan" as well).
    size_t end = at_;
    auto digits = [&] {
      const size_t from = end;
      while (end < d_.size() && std::isdigit(static_cast<unsigned char>(d_[end]))) ++end;
      return end > from;
    };
    if (end < d_.size() && (d_[end] == '-' || d_[end] == '+')) ++end;
    bool any = digits();
    if (end < d_.size() && d_[end] == '.') ++end, any = digits() || any;
    if (!any) return false;
    if (end < d_.size() && (d_[end] == 'e' || d_[end] == 'E')) {
      size_t mark = end++;
      if (end < d_.size() && (d_[end] == '-' || d_[end] == '+')) ++end;
      if (!digits()) end = mark;
    }
    v = std::strtod(d_.substr(at_, end - at_).c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    at_ = end;
    return true;
  }
  // An arc's flag: one digit, which may stand against the next number.
  bool Flag(bool& f) {
    Skip();
    if (at_ >= d_.size() || (d_[at_] != '0' && d_[at_] != '1')) return false;
    f = d_[at_++] == '1';
    return true;
  }

 private:
  const std::string& d_;
  size_t at_ = 0;
};

// `want` steps, at least `least` and at most kMaxSteps: bounded before it becomes an int,
// since far-off or endless coordinates make it huge, infinite or NaN (the outline is
// refused later, by Affordable).
int Steps(double want, int least) {
  if (!(want < kMaxSteps)) return std::isnan(want) ? least : kMaxSteps;
  return std::max(least, static_cast<int>(std::ceil(want)));
}

int StepsFor(double length) { return Steps(length / kStep, 4); }

// Chords for `angle` radians of a curve of radius `r`.
int StepsRound(double angle, double r) {
  const double step = r > kStray ? 2 * std::acos(1 - kStray / r) : kPi / 2;
  return Steps(std::fabs(angle) / step, 2);
}

void Cubic(std::vector<Pt>& out, Pt p0, Pt p1, Pt p2, Pt p3) {
  const double hull = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                      std::hypot(p3.x - p2.x, p3.y - p2.y);
  const int n = StepsFor(hull);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + e * p3.x, a * p0.y + b * p1.y + c * p2.y + e * p3.y});
  }
}

void Quadratic(std::vector<Pt>& out, Pt p0, Pt p1, Pt p2) {
  const double hull = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y);
  const int n = StepsFor(hull);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    out.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
}

// An elliptical arc from `p0` to `p1`, from its end points to its centre as SVG defines.
void Arc(std::vector<Pt>& out, Pt p0, double rx, double ry, double degrees, bool large, bool sweep, Pt p1) {
  rx = std::fabs(rx), ry = std::fabs(ry);
  if (rx == 0 || ry == 0 || (p0.x == p1.x && p0.y == p1.y)) {
    out.push_back(p1);
    return;
  }
  const double phi = degrees * kPi / 180, cp = std::cos(phi), sp = std::sin(phi);
  const double hx = (p0.x - p1.x) / 2, hy = (p0.y - p1.y) / 2;
  const double x1 = cp * hx + sp * hy, y1 = -sp * hx + cp * hy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  if (large == sweep) coef = -coef;
  const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  const double cx = cp * cx1 - sp * cy1 + (p0.x + p1.x) / 2, cy = sp * cx1 + cp * cy1 + (p0.y + p1.y) / 2;
  const double t0 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
  double dt = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - t0;
  if (sweep && dt < 0) dt += 2 * kPi;
  if (!sweep && dt > 0) dt -= 2 * kPi;
  const int n = StepsRound(dt, std::max(rx, ry));
  for (int i = 1; i < n; ++i) {
    const double t = t0 + dt * i / n;
    out.push_back(
        {cx + rx * cp * std::cos(t) - ry * sp * std::sin(t), cy + rx * sp * std::cos(t) + ry * cp * std::sin(t)});
  }
  out.push_back(p1);
}

// The subpaths of path data as polylines (a closed one ends where it began); nullopt
// when it does not read.
std::optional<std::vector<Subpath>> Flatten(const std::string& d) {
  std::vector<Subpath> paths;
  PathReader in(d);
  Pt cur, start, ctrl;
  char last = 0;
  auto point = [&](bool rel, Pt& p) {
    if (!in.Num(p.x) || !in.Num(p.y)) return false;
    if (rel) p.x += cur.x, p.y += cur.y;
    return true;
  };
  while (!in.AtEnd()) {
    if (!in.AtCommand()) return std::nullopt;
    char cmd = in.Command();
    const bool rel = std::islower(static_cast<unsigned char>(cmd));
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    if (up != 'M' && paths.empty() && up != 'Z') return std::nullopt;
    bool first = true;
    do {
      if (up == 'Z') {
        if (!paths.empty() && !paths.back().pts.empty()) {
          const Pt b = paths.back().pts.front();
          if (cur.x != b.x || cur.y != b.y) paths.back().pts.push_back(b);
        }
        cur = start;
        // Drawing on after a close starts from where it closed.
        paths.push_back({{cur}});
        break;
      }
      std::vector<Pt>& out = [&]() -> std::vector<Pt>& {
        if (up == 'M' && first) paths.push_back({});
        return paths.back().pts;
      }();
      Pt p, c1, c2;
      const char kind = up == 'M' && !first ? 'L' : up;
      switch (kind) {
        case 'M':
          if (!point(rel, p)) return std::nullopt;
          out.push_back(p);
          cur = start = p;
          break;
        case 'L':
          if (!point(rel, p)) return std::nullopt;
          out.push_back(p);
          cur = p;
          break;
        case 'H':
          if (!in.Num(p.x)) return std::nullopt;
          p = {rel ? cur.x + p.x : p.x, cur.y};
          out.push_back(p);
          cur = p;
          break;
        case 'V':
          if (!in.Num(p.y)) return std::nullopt;
          p = {cur.x, rel ? cur.y + p.y : p.y};
          out.push_back(p);
          cur = p;
          break;
        case 'C':
        case 'S':
          if (kind == 'C' && !point(rel, c1)) return std::nullopt;
          if (kind == 'S') c1 = last == 'C' || last == 'S' ? Pt{2 * cur.x - ctrl.x, 2 * cur.y - ctrl.y} : cur;
          if (!point(rel, c2) || !point(rel, p)) return std::nullopt;
          Cubic(out, cur, c1, c2, p);
          ctrl = c2, cur = p;
          break;
        case 'Q':
        case 'T':
          if (kind == 'Q' && !point(rel, c1)) return std::nullopt;
          if (kind == 'T') c1 = last == 'Q' || last == 'T' ? Pt{2 * cur.x - ctrl.x, 2 * cur.y - ctrl.y} : cur;
          if (!point(rel, p)) return std::nullopt;
          Quadratic(out, cur, c1, p);
          ctrl = c1, cur = p;
          break;
        case 'A': {
          double rx = 0, ry = 0, rot = 0;
          bool large = false, sweep = false;
          if (!in.Num(rx) || !in.Num(ry) || !in.Num(rot) || !in.Flag(large) || !in.Flag(sweep) || !point(rel, p))
            return std::nullopt;
          Arc(out, cur, rx, ry, rot, large, sweep, p);
          cur = p;
          break;
        }
        default:
          return std::nullopt;
      }
      last = kind;
      first = false;
    } while (!in.AtEnd() && !in.AtCommand());
    if (up == 'Z') last = 'Z';
  }
  size_t points = 0;
  for (const Subpath& sp : paths) points += sp.pts.size();
  if (points > kMaxPoints) return std::nullopt;
  return paths;
}

// A closed ellipse from (cx + rx, cy), the way round SVG starts and runs its dashes.
std::vector<Subpath> Ellipse(double cx, double cy, double rx, double ry) {
  std::vector<Pt> pts;
  const int n = StepsRound(2 * kPi, std::max(rx, ry));
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  pts.push_back(pts.front());
  return {{pts}};
}

// The element's outline as polylines; nullopt for one it cannot read.
std::optional<std::vector<Subpath>> Outline(const std::string& tag, const std::vector<Attribute>& a) {
  double x = 0, y = 0, w = 0, h = 0, r = 0;
  auto num = [&](const char* name, double& v, bool required) { return Number(Find(a, name), v) || !required; };
  if (tag == "path") {
    const std::string* d = Find(a, "d");
    return d ? Flatten(*d) : std::nullopt;
  }
  if (tag == "circle") {
    if (!num("cx", x, false) || !num("cy", y, false) || !num("r", r, true) || r <= 0) return std::nullopt;
    return Ellipse(x, y, r, r);
  }
  if (tag == "ellipse") {
    if (!num("cx", x, false) || !num("cy", y, false) || !num("rx", w, true) || !num("ry", h, true) || w <= 0 || h <= 0)
      return std::nullopt;
    return Ellipse(x, y, w, h);
  }
  if (tag == "line") {
    double x2 = 0, y2 = 0;
    if (!num("x1", x, false) || !num("y1", y, false) || !num("x2", x2, false) || !num("y2", y2, false))
      return std::nullopt;
    return std::vector<Subpath>{{{{x, y}, {x2, y2}}}};
  }
  if (tag == "rect") {
    if (Find(a, "rx") || Find(a, "ry")) return std::nullopt;  // rounded corners: left to the rasteriser
    if (!num("x", x, false) || !num("y", y, false) || !num("width", w, true) || !num("height", h, true) || w <= 0 ||
        h <= 0)
      return std::nullopt;
    return std::vector<Subpath>{{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}}};
  }
  return std::nullopt;
}

// The dash pattern of a stroke-dasharray value (an odd list taken twice); empty for
// none or for one that draws no dash pattern.
std::vector<double> Pattern(const std::string& v) {
  std::vector<double> out;
  const char* at = v.c_str();
  while (*at) {
    while (*at && (std::isspace(static_cast<unsigned char>(*at)) || *at == ',')) ++at;
    if (!*at) break;
    char* end = nullptr;
    const double d = std::strtod(at, &end);
    if (end == at || !std::isfinite(d) || d < 0) return {};
    out.push_back(d);
    at = end;
    if (*at == '%') return {};
  }
  double sum = 0;
  for (double d : out) sum += d;
  if (sum <= 0) return {};
  if (out.size() % 2) out.insert(out.end(), out.begin(), out.end());
  // A dash of no length is a dot under a round cap: a hundredth of a unit keeps it a
  // subpath with a direction.
  for (size_t i = 0; i < out.size(); i += 2) out[i] = std::max(out[i], 0.01);
  return out;
}

// A coordinate to hundredths, as "-12.30".
void WriteNumber(std::string& d, double v) {
  long long h = std::llround(v * 100);
  if (h < 0) d += '-', h = -h;
  d += std::to_string(h / 100);
  d += '.';
  d += static_cast<char>('0' + h % 100 / 10);
  d += static_cast<char>('0' + h % 10);
}

void Write(std::string& d, char cmd, Pt p) {
  d += cmd;
  WriteNumber(d, p.x);
  d += ' ';
  WriteNumber(d, p.y);
}

// Each subpath cut into its dashes, each dash an open subpath: every dash, the one the
// end cuts short too, stroked as a whole path is.
std::string Dashes(const std::vector<Subpath>& paths, const std::vector<double>& pattern, double offset) {
  double total = 0;
  for (double p : pattern) total += p;
  std::string d;
  for (const Subpath& sp : paths) {
    if (sp.pts.size() < 2) continue;
    // Where in the pattern the subpath starts.
    size_t k = 0;
    double left = std::fmod(offset, total);
    if (left < 0) left += total;
    while (left >= pattern[k]) left -= pattern[k], k = (k + 1) % pattern.size();
    double remaining = pattern[k] - left;
    bool on = k % 2 == 0;
    // A dash's start is written with its first step: a dash that would begin where the
    // subpath ends is none.
    bool starting = on;
    Pt from = sp.pts.front();
    auto lineTo = [&](Pt p) {
      if (starting) Write(d, 'M', from), starting = false;
      Write(d, 'L', p);
    };
    for (size_t i = 1; i < sp.pts.size(); ++i) {
      Pt a = sp.pts[i - 1];
      const Pt b = sp.pts[i];
      double len = std::hypot(b.x - a.x, b.y - a.y);
      while (len >= remaining) {
        const double t = len > 0 ? remaining / len : 0;
        const Pt cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        if (on) lineTo(cut);
        len -= remaining;
        a = cut;
        k = (k + 1) % pattern.size();
        remaining = pattern[k];
        on = !on;
        starting = on, from = cut;
      }
      remaining -= len;
      if (on && len > 0) lineTo(b);
    }
  }
  return d;
}

// Whether cutting `paths` by `pattern` gives a bounded number of dashes, at coordinates
// that can be written.
bool Affordable(const std::vector<Subpath>& paths, const std::vector<double>& pattern) {
  double length = 0, total = 0;
  for (const Subpath& sp : paths)
    for (const Pt& p : sp.pts)
      if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate)) return false;
  for (const Subpath& sp : paths)
    for (size_t i = 1; i < sp.pts.size(); ++i)
      length += std::hypot(sp.pts[i].x - sp.pts[i - 1].x, sp.pts[i].y - sp.pts[i - 1].y);
  for (double p : pattern) total += p;
  const double dashes =
      (length / total + 1) * static_cast<double>(pattern.size()) / 2 + static_cast<double>(paths.size());
  return std::isfinite(dashes) && dashes <= kMaxDashes;
}

void WriteTag(std::string& out, const std::string& tag, const std::vector<Attribute>& attrs) {
  out += "<" + tag;
  for (const Attribute& a : attrs) out += " " + a.name + "=\"" + a.value + "\"";
  out += "/>";
}
}  // namespace

std::string SvgDashes::Expanded(const std::string& svg) {
  if (svg.find("stroke-dasharray") == std::string::npos) return svg;
  std::string out;
  out.reserve(svg.size());
  // Only the tags that name a dash pattern are read ('<' stands in no attribute value).
  size_t copied = 0, dashAt = 0;
  while ((dashAt = svg.find("stroke-dasharray", dashAt)) != std::string::npos) {
    const size_t at = svg.rfind('<', dashAt);
    if (at == std::string::npos || at < copied) {
      dashAt += 16;
      continue;
    }
    size_t nameEnd = at + 1;
    while (nameEnd < svg.size() && std::isalpha(static_cast<unsigned char>(svg[nameEnd]))) ++nameEnd;
    const std::string tag = svg.substr(at + 1, nameEnd - at - 1);
    // The tag's end, past quoted values.
    size_t end = nameEnd;
    char quote = 0;
    for (; end < svg.size(); ++end) {
      if (quote) {
        if (svg[end] == quote) quote = 0;
      } else if (svg[end] == '"' || svg[end] == '\'') {
        quote = svg[end];
      } else if (svg[end] == '>') {
        break;
      }
    }
    if (end >= svg.size()) break;
    const bool selfClosing = end > nameEnd && svg[end - 1] == '/';
    std::vector<Attribute> attrs;
    const std::string* dash = nullptr;
    std::vector<double> pattern;
    std::optional<std::vector<Subpath>> outline;
    if (selfClosing && !tag.empty() && ReadAttributes(svg, nameEnd, end - 1, attrs) &&
        (dash = Find(attrs, "stroke-dasharray")) && !(pattern = Pattern(*dash)).empty() &&
        (outline = Outline(tag, attrs)) && Affordable(*outline, pattern)) {
      double offset = 0;
      if (const std::string* o = Find(attrs, "stroke-dashoffset")) Number(o, offset);
      out.append(svg, copied, at - copied);
      // The fill, if any, as the element without its stroke.
      const std::string* fill = Find(attrs, "fill");
      std::vector<Attribute> filled, dashed;
      for (const Attribute& a : attrs) {
        const bool strokeOnly = a.name.rfind("stroke", 0) == 0;
        const bool shape = a.name == "d" || a.name == "cx" || a.name == "cy" || a.name == "r" || a.name == "rx" ||
                           a.name == "ry" || a.name == "x" || a.name == "y" || a.name == "width" ||
                           a.name == "height" || a.name == "x1" || a.name == "y1" || a.name == "x2" || a.name == "y2";
        if (!strokeOnly) filled.push_back(a);
        if (!shape && a.name != "fill" && a.name != "stroke-dasharray" && a.name != "stroke-dashoffset" &&
            a.name != "id")
          dashed.push_back(a);
      }
      if (!fill || *fill != "none") {
        filled.push_back({"stroke", "none"});
        WriteTag(out, tag, filled);
      }
      dashed.push_back({"fill", "none"});
      dashed.push_back({"d", Dashes(*outline, pattern, offset)});
      WriteTag(out, "path", dashed);
      copied = end + 1;
    }
    dashAt = std::max(dashAt + 16, end + 1);
  }
  out.append(svg, copied, std::string::npos);
  return out;
}

}  // namespace vz
