#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/foundation/Utf8.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/scene/Node.h"

namespace vz {
namespace {

struct Item {
  uint32_t cp = 0;
  int units = 1;        // UTF-16 units this item stands for
  bool visible = true;  // a drawn glyph (not a tag, not a line feed)
  bool newline = false;
  Color color;
  float sizeScale = 1;  // from <size=N>
  // Filled in by the layout:
  int line = 0;
  float x = 0;  // pen position within the line, pixels
  float advance = 0;
};

bool IsCjk(uint32_t cp) { return cp >= 0x2E80; }

// Closing punctuation never starts a line after a Chinese character: that character moves down
// with it.
bool NoLineStart(uint32_t cp) {
  if (cp == ']' || cp == ')' || cp == ',' || cp == '.' || cp == '!' || cp == '?') return true;
  static constexpr uint32_t kMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A,
                                        0x201D, 0x2019, 0xFF09, 0x3011, 0x300B, 0x300D, 0x300F, 0x2026};
  for (uint32_t m : kMarks)
    if (cp == m) return true;
  return false;
}

// Splits the text into items; tags become invisible items, one per character of the tag.
std::vector<Item> Parse(const std::string& text, bool rich, Color base) {
  std::vector<Item> items;
  std::vector<Color> colors{base};
  std::vector<float> sizes{1};
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          std::string v = tag.substr(6);
          if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
          auto c = Color::Parse(v);
          if (c) {
            colors.push_back(Color(c->r, c->g, c->b, c->a * base.a));
          } else {
            known = false;
          }
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          float v = std::strtof(tag.c_str() + 5, nullptr);
          sizes.push_back(v > 0 ? v : 0);
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
          known = false;
        }
        if (known) {
          for (size_t k = i; k <= close; ++k) {
            Item it;
            it.cp = static_cast<unsigned char>(text[k]);
            it.visible = false;
            it.color = colors.back();
            items.push_back(it);
          }
          i = close + 1;
          continue;
        }
      }
    }
    Item it;
    it.cp = Utf8Decode(text, i);
    it.units = it.cp > 0xFFFF ? 2 : 1;
    it.newline = it.cp == '\n';
    it.visible = !it.newline && it.cp != '\r';
    it.color = colors.back();
    it.sizeScale = sizes.back();
    items.push_back(it);
  }
  return items;
}

}  // namespace

// One laid-out text: its items with pen positions and lines, and what it was made for.
// Text changes, size changes and font changes (a new atlas or font set bumps the
// generation) make it stale; anything else reuses it.
struct Text::Layout {
  std::vector<Item> items;
  std::vector<float> lineWidths;  // pixels
  float lineHeight = 0;           // pixels
  float maxWidth = 0;             // pixels
  Font* font = nullptr;           // the font at the text's pixel size; null: nothing to draw
  int px = 0;                     // that pixel size

  struct Key {
    std::string text;
    int fontSize = 0;
    bool rich = true;
    Color color;
    float lineSpacing = 1;
    float scale = 0;
    float limit = 0;  // wrapping width in pixels; 0: no wrapping
    uint32_t generation = 0;
    bool operator==(const Key&) const = default;
  } key;
  bool made = false;
};

void Text::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  SetDirty();
}

void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  SetDirty();
}

float Text::Scale() const {
  Canvas* c = GetNode() ? Canvas::Of(GetNode()) : nullptr;
  return c ? c->ScaleFactor() : 1.0f;
}

bool Text::MeshStale() const { return builtGeneration_ != Font::AtlasGeneration() || builtScale_ != Scale(); }

std::shared_ptr<Texture> Text::MainTexture() const { return Font::Atlas(); }

int Text::Utf16Length() const {
  int n = 0;
  for (const Item& it : Parse(text_, false, color_)) n += it.units;
  return n;
}

std::string Text::PlainText() const {
  if (!supportRichText) return text_;
  std::string out;
  for (const Item& it : Parse(text_, true, color_)) {
    if (!it.visible && !it.newline) continue;
    Utf8Append(out, it.cp);
  }
  return out;
}

namespace {
uint64_t g_layoutsMade = 0;
}  // namespace

uint64_t Text::LayoutsMade() { return g_layoutsMade; }

Text::LayoutCache::LayoutCache() = default;
Text::LayoutCache::LayoutCache(const LayoutCache&) {}
Text::LayoutCache::~LayoutCache() = default;

const Text::Layout& Text::GetLayout(bool wrapAtWidth) const {
  std::unique_ptr<Layout>& slot = layouts_.slot[wrapAtWidth && GetNode() ? 1 : 0];
  Layout::Key key;
  key.text = text_;
  key.fontSize = fontSize_;
  key.rich = supportRichText;
  key.color = color_;
  key.lineSpacing = lineSpacing;
  key.scale = Scale();
  key.limit = wrapAtWidth && GetNode() ? GetNode()->RectSize().x * key.scale : 0;
  key.generation = Font::AtlasGeneration();
  if (slot && slot->made && slot->key == key) return *slot;
  slot = std::make_unique<Layout>();
  ++g_layoutsMade;
  Layout& L = *slot;
  L.items = Parse(text_, supportRichText, color_);
  Measure(L, key.scale);
  if (L.font) BreakLines(L, key.limit);
  // Measuring may have started a new atlas; the layout holds for the generation after it.
  key.generation = Font::AtlasGeneration();
  L.key = std::move(key);
  L.made = true;
  return L;
}

// Phase 1: the font at the text's size and each glyph's advance. Glyphs may refill the
// atlas, so the mesh is emitted only afterwards.
void Text::Measure(Layout& L, float scale) const {
  L.px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
  L.font = Font::Get(L.px);
  if (!L.font) return;
  L.lineHeight = L.font->LineSkip() * lineSpacing;
  for (Item& it : L.items) {
    if (!it.visible) continue;
    Font* f = it.sizeScale == 1 ? L.font : Font::Get(std::max(1, static_cast<int>(std::lround(L.px * it.sizeScale))));
    if (!f) continue;
    it.advance = f->Glyph(it.cp).advance;
  }
}

// Phase 2: lines, breaking at line feeds and, when `limit` (pixels) is set, after spaces
// or around CJK characters; a long word with no break in it breaks inside.
void Text::BreakLines(Layout& L, float limit) {
  int line = 0;
  float pen = 0;
  size_t lineStart = 0;
  int lastBreak = -1;  // item index after which the line may break
  for (size_t k = 0; k < L.items.size(); ++k) {
    Item& it = L.items[k];
    if (it.newline) {
      it.line = line;
      it.x = pen;
      L.lineWidths.push_back(pen);
      ++line;
      pen = 0;
      lineStart = k + 1;
      lastBreak = -1;
      continue;
    }
    if (limit > 0 && it.visible && pen + it.advance > limit + 0.5f && pen > 0) {
      size_t from;
      if (NoLineStart(it.cp) && k > lineStart + 1 && L.items[k - 1].visible && IsCjk(L.items[k - 1].cp)) {
        from = k - 1;
      } else if (IsCjk(it.cp) || it.cp == ' ') {
        from = k;
      } else if (lastBreak >= static_cast<int>(lineStart)) {
        from = static_cast<size_t>(lastBreak) + 1;
      } else {
        from = k;  // one long word: break inside it
      }
      // Close the line before `from`, then lay the rest out again on the next line.
      float width = 0;
      for (size_t j = lineStart; j < from; ++j)
        if (L.items[j].visible) width = std::max(width, L.items[j].x + L.items[j].advance);
      L.lineWidths.push_back(width);
      ++line;
      pen = 0;
      lineStart = from;
      lastBreak = -1;
      for (size_t j = from; j < k; ++j) {
        L.items[j].line = line;
        L.items[j].x = pen;
        pen += L.items[j].advance;
      }
    }
    it.line = line;
    it.x = pen;
    pen += it.advance;
    if (it.cp == ' ' || IsCjk(it.cp)) lastBreak = static_cast<int>(k);
    if (k + 1 < L.items.size() && IsCjk(L.items[k + 1].cp)) lastBreak = static_cast<int>(k);
  }
  L.lineWidths.push_back(pen);
  for (float w : L.lineWidths) L.maxWidth = std::max(L.maxWidth, w);
}

// Phase 3: one quad per UTF-16 unit, placed by the alignment in the node's rectangle.
void Text::EmitMesh(const Layout& L, VertexHelper& vh) const {
  float scale = L.key.scale;
  builtGeneration_ = Font::AtlasGeneration();
  builtScale_ = scale;
  Vec2 min, size;
  GetNode()->LocalRect(min, size);
  int h = static_cast<int>(alignment) % 3;
  int v = static_cast<int>(alignment) / 3;
  float blockH = L.lineWidths.size() * L.lineHeight / scale;
  float top = v == 0 ? min.y + size.y : v == 1 ? min.y + (size.y + blockH) * 0.5f : min.y + blockH;
  Vec2 atlas = Font::Atlas()->Size();

  auto quad = [&](float x0, float y0, float x1, float y1, Color c, float u0, float v0, float u1, float v1) {
    UIVertex q[4] = {
        {{x0, y0, 0}, c, {u0, v1}}, {{x0, y1, 0}, c, {u0, v0}}, {{x1, y1, 0}, c, {u1, v0}}, {{x1, y0, 0}, c, {u1, v1}}};
    vh.AddQuad(q);
  };
  auto lineLeft = [&](int ln) {
    float w = L.lineWidths[ln] / scale;
    return h == 0 ? min.x : h == 1 ? min.x + (size.x - w) * 0.5f : min.x + size.x - w;
  };

  for (const Item& it : L.items) {
    float x = lineLeft(it.line) + it.x / scale;
    float yTop = top - it.line * L.lineHeight / scale;
    for (int u = 0; u < it.units; ++u) {
      const GlyphInfo* g = nullptr;
      if (it.visible && u == 0) {
        Font* f =
            it.sizeScale == 1 ? L.font : Font::Get(std::max(1, static_cast<int>(std::lround(L.px * it.sizeScale))));
        if (f) g = &f->Glyph(it.cp);
      }
      if (!g || !g->ok || g->w == 0) {
        Color clear = it.color.WithAlpha(0);
        quad(x, yTop, x, yTop, clear, 0, 0, 0, 0);
        continue;
      }
      float w = g->w / scale, gh = g->h / scale;
      // Glyphs of a smaller <size> sit on the line's baseline.
      float drop = (L.lineHeight / lineSpacing - g->h) / scale * 0.8f;
      Color c = it.color;
      quad(x, yTop - gh - std::max(0.0f, drop), x + w, yTop - std::max(0.0f, drop), c, g->x / atlas.x, g->y / atlas.y,
           (g->x + g->w) / atlas.x, (g->y + g->h) / atlas.y);
    }
  }
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const Layout& L = GetLayout(wrap);
  if (!L.font) return;
  EmitMesh(L, vh);
  if (builtGeneration_ != Font::AtlasGeneration()) {
    // The atlas started over while this text was being emitted: lay out and emit once more.
    vh.Clear();
    const Layout& again = GetLayout(wrap);
    if (again.font) EmitMesh(again, vh);
  }
}

float Text::preferredWidth() const { return GetLayout(false).maxWidth / Scale(); }

float Text::preferredHeight() const {
  const Layout& L = GetLayout(wrap);
  return L.lineWidths.size() * L.lineHeight / Scale();
}

}  // namespace vz
