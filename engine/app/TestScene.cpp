/*
 * Builds a demonstration screen of eight cards, each showing one part of the engine, between a
 * title and a line of frame statistics. show() creates the scene, puts it on the stage and calls
 * build(), which fills the cards and ends with layout(); a later stage resize calls layout()
 * alone. The builders place their content in unscaled card units, and layout() scales whole cards
 * to fit. Movement comes from objects added to the shared clock, which refer to their targets
 * weakly or are the clips themselves.
 */
#include "engine/app/TestScene.h"

#include "engine/anim/Clock.h"
#include "engine/app/Application.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/FrameClip.h"
#include "engine/display/Image.h"
#include "engine/display/Mesh.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// A card's size before scaling. The builders use these units, so content must stay above y = 112 -
// 18 = 94, where the caption's text begins.
constexpr float CARD_W = 148;
constexpr float CARD_H = 112;
constexpr float CAPTION_H = 18;
constexpr float PI = 3.14159265f;
// Programs and blend modes are looked up by name in registries that outlive a scene, so the names
// carry a prefix of their own and are registered after a check that they are absent.
constexpr const char* MESH_PROGRAM = "testScene.rings";
// Drawing into a render texture that holds a mask: the first mode replaces the mask with
// the picture where the mask is opaque, the second lays more picture over it, still inside.
constexpr const char* MASK_REPLACE = "testScene.maskReplace";
constexpr const char* MASK_OVER = "testScene.maskOver";

// Turns an object steadily; the clock advances it.
class Spinner : public Animatable {
public:
    Spinner(const std::shared_ptr<DisplayObject>& target, float radiansPerSecond)
        : target_(target), speed_(radiansPerSecond)
    {
    }
    void advanceTime(double seconds) override
    {
        // The weak pointer lets the display object go while the clock still holds the spinner;
        // from then on the advance does nothing. At 0.9 radians per second, a step of 1/60 s turns
        // the target by 0.015.
        if (auto t = target_.lock())
            t->setRotation(t->rotation() + speed_ * static_cast<float>(seconds));
    }

private:
    std::weak_ptr<DisplayObject> target_;
    float speed_;
};

// Runs a function every advance (the stats line, the mesh's colour wave).
class Ticker : public Animatable {
public:
    explicit Ticker(std::function<void(double)> fn) : fn_(std::move(fn)) {}
    void advanceTime(double seconds) override { fn_(seconds); }

private:
    std::function<void(double)> fn_;
};

uint32_t argb(uint32_t rgb, float alpha = 1.0f)
{
    // Alpha is clamped and rounded into the top byte, and any high bits of rgb are masked off.
    // argb(0xFFFFFF, 0.16f) gives 0.16 * 255 = 40.8, rounded to 41, so 0x29FFFFFF.
    return (static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)) << 24) | (rgb & 0xFFFFFF);
}

std::shared_ptr<TextField> label(float w, float h, const std::string& text, float size, uint32_t color,
                                 bool bold = false)
{
    TextFormat f;
    f.font = bold ? "Roboto-Bold" : "Roboto-Medium";
    f.size = size;
    f.color = color;
    auto field = TextField::create(w, h, text, f);
    field->setTouchable(false);
    // Scaling without wrapping keeps the text on one line and shrinks it to the box, so a long
    // caption cannot spill out of its card.
    field->setAutoScale(true);
    field->setWordWrap(false);
    return field;
}

std::shared_ptr<Image> circleImage(float radius, uint32_t rgb)
{
    // The two extra pixels leave about one pixel of clear border, so the circle's edge is not cut
    // by the bitmap. Radius 3.5 gives ceil(7) + 2 = 9 pixels with the centre at 4.5, and the pivot
    // there makes x and y mean the middle of the disc.
    const int size = static_cast<int>(std::ceil(radius * 2)) + 2;
    Bitmap b(size, size);
    b.fillCircle(size / 2.0f, size / 2.0f, radius, argb(rgb));
    auto image = Image::create(Texture::fromBitmap(b));
    image->setPivotX(size / 2.0f);
    image->setPivotY(size / 2.0f);
    return image;
}

// A berry: a coloured ball with a darker lower half and a highlight.
void drawBerry(Bitmap& b, float cx, float cy, float r, uint32_t rgb)
{
    auto shade = [](uint32_t c, float k) {
        // Works on one channel in place: shift down, scale, clamp to a byte, shift back. With k =
        // 0.6 a channel of 0xE8 = 232 becomes 139.2, cut to 139.
        auto ch = [&](int s) { return static_cast<uint32_t>(std::clamp(((c >> s) & 0xFF) * k, 0.0f, 255.0f)) << s; };
        return ch(16) | ch(8) | ch(0);
    };
    // Painted from back to front: the dark full-size ball shows as a rim wherever the smaller
    // ball, moved up and left, does not cover it, and the highlight goes on last.
    b.fillCircle(cx, cy, r, argb(shade(rgb, 0.6f)));
    b.fillCircle(cx - r * 0.08f, cy - r * 0.1f, r * 0.86f, argb(rgb));
    b.fillCircle(cx - r * 0.35f, cy - r * 0.38f, r * 0.26f, argb(0xFFFFFF, 0.75f));
}

// The attribute and uniform names are what the renderer binds by, so they must match what it
// supplies. vc[0] multiplies the vertex colour; vc[1] is declared but not read here.
const char* RINGS_VERTEX = R"(
attribute vec2 aPosition;
attribute vec4 aColor;
attribute vec2 aTexCoords;
uniform mat4 uMvp;
uniform vec4 vc[2];
varying lowp vec4 vColor;
varying mediump vec2 vUv;
void main() {
    vColor = aColor * vc[0];
    vUv = aTexCoords;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// Concentric bands over the vertex colours: the custom program is visible as rings.
const char* RINGS_FRAGMENT = R"(
precision mediump float;
varying lowp vec4 vColor;
varying mediump vec2 vUv;
void main() {
    float d = length(vUv - vec2(0.5));
    float band = 0.72 + 0.28 * sin(d * 48.0);
    gl_FragColor = vec4(vColor.rgb * band, vColor.a);
}
)";

} // namespace

TestScene::TestScene(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

std::shared_ptr<TestScene> TestScene::show(Application& app)
{
    auto scene = std::make_shared<TestScene>(app.rootClock());
    auto stage = app.stage();
    // The scene must already be owned by a shared_ptr when build() runs, because build() calls
    // shared_from_this().
    stage->addChild(scene);
    scene->build(stage->stageWidth(), stage->stageHeight());
    std::weak_ptr<TestScene> weak = scene;
    std::weak_ptr<Stage> weakStage = stage;
    // The listener is stored on the stage, which also holds the scene, so strong captures would
    // make a cycle that keeps both alive. It is added after build() because layout() dereferences
    // the title, background and stats line that build() creates.
    stage->addEventListener(Event::RESIZE, [weak, weakStage](Event&) {
        auto s = weak.lock();
        auto st = weakStage.lock();
        if (s && st)
            s->layout(st->stageWidth(), st->stageHeight());
    });
    return scene;
}

std::shared_ptr<DisplayObjectContainer> TestScene::makeCard(const std::string& caption)
{
    // Painted for the first card and then shared by the others. The inner panel is inset by one
    // pixel with a radius one smaller (9 against 10), which leaves an even light rim; the caption
    // strip runs from y = 92 to 111, inside that rim.
    if (!cardTexture_) {
        Bitmap b(static_cast<int>(CARD_W), static_cast<int>(CARD_H));
        b.fillRoundRect(0, 0, CARD_W, CARD_H, 10, argb(0xFFFFFF, 0.16f));
        b.fillRoundRect(1, 1, CARD_W - 2, CARD_H - 2, 9, argb(0x0B1026, 0.55f));
        b.fillRoundRect(1, CARD_H - CAPTION_H - 2, CARD_W - 2, CAPTION_H + 1, 8, argb(0xFFFFFF, 0.07f));
        cardTexture_ = Texture::fromBitmap(b);
    }
    auto card = std::make_shared<DisplayObjectContainer>();
    card->setName(caption);
    // With the pivot in the middle, a card grows evenly about its centre when tapped, and layout()
    // positions it by its centre rather than its corner.
    card->setPivotX(CARD_W / 2);
    card->setPivotY(CARD_H / 2);
    auto back = Image::create(cardTexture_);
    card->addChild(back);
    auto text = label(CARD_W - 12, CAPTION_H - 4, caption, 10, 0xC9D3FF);
    text->setX(6);
    text->setY(CARD_H - CAPTION_H);
    card->addChild(text);

    // A tap makes the card jump; the pointer turns into a hand over it.
    std::weak_ptr<DisplayObjectContainer> weakCard = card;
    // The card owns this listener, so capturing the card strongly would keep it alive for good;
    // the clock is held weakly too.
    std::weak_ptr<Clock> weakClock = clock_;
    card->addEventListener(Event::TOUCH, [weakCard, weakClock](Event& e) {
        auto c = weakCard.lock();
        auto clock = weakClock.lock();
        if (!c || !clock)
            return;
        auto& te = static_cast<TouchEvent&>(e);
        // A press counts as well as a hover, so the hand also appears for input that has no hover
        // phase. Any touch event with neither phase on this card sets the arrow.
        Cursor::set(te.getTouch(*c, TouchPhase::Hover) || te.getTouch(*c, TouchPhase::Began) ? CursorShape::Hand
                                                                                               : CursorShape::Arrow);
        if (te.getTouch(*c, TouchPhase::Began)) {
            clock->removeTweens(c);
            const float base = c->scaleY();
            clock->tween(c, 0.12, Transitions::EASE_OUT)->scaleTo(base * 1.08).setReverse(true).setRepeatCount(2);
        }
    });
    cards_.push_back(card);
    addChild(card);
    return card;
}

void TestScene::build(float stageWidth, float stageHeight)
{
    removeChildren();
    // makeCard() appends to this list, and layout() derives the row count from its size, so
    // entries left from an earlier build would take up cells in the grid.
    cards_.clear();

    // The background goes in first so that it lies behind everything else. Its size of 1 x 1 is a
    // placeholder until layout() stretches it over the stage.
    auto sky = Quad::create(1, 1);
    sky->setVertexColor(0, 0x1C2D5A);
    sky->setVertexColor(1, 0x2A2460);
    sky->setVertexColor(2, 0x3B1846);
    sky->setVertexColor(3, 0x141B3A);
    sky->setTouchable(false);
    background_ = sky;
    addChild(sky);

    title_ = label(300, 34, "Zestrel engine", 26, 0xFFF6D8, true);
    GlowFilter glow;
    glow.color = 0xFF8A1E;
    glow.blurX = glow.blurY = 6;
    glow.strength = 1.6f;
    glow.quality = 2;
    DropShadowFilter shadow;
    shadow.distance = 3;
    shadow.color = 0x000000;
    shadow.alpha = 0.6f;
    shadow.blurX = shadow.blurY = 3;
    title_->setFilters({shadow, glow});
    addChild(title_);

    // The order of these calls is the order of the cards in the grid, filled row by row. The
    // references stay valid because makeCard() has already stored each card in cards_ and among
    // the children.
    buildTransforms(*makeCard("nested transforms"));
    buildBlendModes(*makeCard("blend modes"));
    buildAtlas(*makeCard("atlas images, one draw call"));
    buildMesh(*makeCard("mesh, custom program"));
    buildMask(*makeCard("render-texture mask"));
    buildText(*makeCard("text: glow, shadow, fit"));
    buildClip(*makeCard("frame clip"));
    buildShapes(*makeCard("corner colours, bitmap shapes"));

    stats_ = label(300, 14, "", 9, 0x8F9BC8);
    addChild(stats_);
    // The clock keeps the ticker, so it captures the scene weakly and stops counting once the
    // scene is gone.
    std::weak_ptr<TestScene> weak = std::static_pointer_cast<TestScene>(shared_from_this());
    clock_->add(std::make_shared<Ticker>([weak](double seconds) {
        if (auto s = weak.lock()) {
            s->statsTime_ += seconds;
            ++s->statsFrames_;
            s->updateStats();
        }
    }));
    // Comes last: it needs the background, the title, the stats line and the full set of cards.
    layout(stageWidth, stageHeight);
}

void TestScene::layout(float stageWidth, float stageHeight)
{
    background_->setWidth(stageWidth);
    background_->setHeight(stageHeight);
    // The box is at most 300 wide and otherwise leaves 10 units on either side: a stage 240 wide
    // gives a box of 220 placed at x = 10.
    title_->setBoxSize(std::min(300.0f, stageWidth - 20), 34);
    title_->setX((stageWidth - title_->boxWidth()) / 2);
    title_->setY(10);
    stats_->setBoxSize(std::min(300.0f, stageWidth - 20), 14);
    stats_->setX((stageWidth - stats_->boxWidth()) / 2);
    stats_->setY(stageHeight - 20);

    const bool wide = stageWidth > stageHeight;
    const int columns = wide ? 4 : 2;
    // Integer division rounded up: 8 cards in 2 columns make (8 + 1) / 2 = 4 rows, in 4 columns (8
    // + 3) / 4 = 2.
    const int rows = (static_cast<int>(cards_.size()) + columns - 1) / columns;
    const float gap = 8, top = 52, bottom = 24;
    const float cellW = (stageWidth - gap * (columns + 1)) / columns;
    const float cellH = (stageHeight - top - bottom - gap * (rows - 1)) / rows;
    // The tighter direction decides, so a card keeps its proportions. On a 320 x 568 stage, cellW
    // = (320 - 24) / 2 = 148 and cellH = (568 - 52 - 24 - 24) / 4 = 117, so the scale is min(1,
    // 1.04) = 1. The lower bound keeps it positive when the stage is too small for the gaps and
    // margins.
    const float scale = std::max(0.1f, std::min(cellW / CARD_W, cellH / CARD_H));
    // The grid of cards, centred in the space between the title and the stats line.
    const float cardW = CARD_W * scale, cardH = CARD_H * scale;
    // Continuing with 320 x 568: the grid is 2 * 148 + 8 = 304 wide and 4 * 112 + 24 = 472 high,
    // so left = 8 and upper = 52 + (492 - 472) / 2 = 62. The first card's centre is then at (82,
    // 118).
    const float left = (stageWidth - (columns * cardW + (columns - 1) * gap)) / 2;
    const float upper = top + (stageHeight - top - bottom - (rows * cardH + (rows - 1) * gap)) / 2;
    for (size_t i = 0; i < cards_.size(); ++i) {
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        auto& card = cards_[i];
        // A tap animation still running would write its own scale over the one set next.
        clock_->removeTweens(card);
        card->setScale(scale);
        card->setX(left + col * (cardW + gap) + cardW / 2);
        card->setY(upper + row * (cardH + gap) + cardH / 2);
    }
}

void TestScene::updateStats()
{
    // The text changes at most about four times a second, which keeps it readable and spares
    // laying it out every frame. It also guarantees a divisor of at least 0.25 for the frame rate
    // below.
    if (statsTime_ < 0.25)
        return;
    // Draw calls, triangles and render time describe the last frame alone, while the rate is
    // averaged since the previous update: 15 frames in 0.25 s read as 60 fps.
    const FrameStats& f = Gpu::instance().renderer().lastFrame();
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps   %d draw calls   %d triangles   %.1f ms render",
                  statsFrames_ / statsTime_, f.drawCalls, f.triangles, f.renderSeconds * 1000.0);
    stats_->setText(line);
    statsTime_ = 0;
    statsFrames_ = 0;
}

void TestScene::buildTransforms(DisplayObjectContainer& card)
{
    // A little orrery: the sun turns, carrying a planet that turns, carrying a moon.
    auto sun = std::make_shared<DisplayObjectContainer>();
    // The sun's container has its origin at the centre of its disc, so turning the container
    // swings the planet's container, 31 units out, around it.
    sun->setX(46);
    sun->setY(46);
    sun->addChild(circleImage(13, 0xFFC531));
    auto orbit = std::make_shared<DisplayObjectContainer>();
    orbit->setX(31);
    orbit->setScale(0.85f);
    orbit->addChild(circleImage(8, 0x46A6FF));
    auto moon = circleImage(3.5f, 0xE6E6F0);
    moon->setX(15);
    orbit->addChild(moon);
    sun->addChild(orbit);
    card.addChild(sun);
    clock_->add(std::make_shared<Spinner>(sun, 0.9f));
    // Rotations add up through the parents: the planet turns at 0.9 - 2.6 = -1.7 radians per
    // second as seen on the card. The moon sits 15 * 0.85 = 12.75 units from the planet's centre
    // because it inherits the scale.
    clock_->add(std::make_shared<Spinner>(orbit, -2.6f));

    // Skewed, scaled and rotated squares nested three deep.
    auto outer = Quad::create(30, 30, 0xFF5E7E);
    auto stack = std::make_shared<DisplayObjectContainer>();
    stack->setX(112);
    stack->setY(46);
    stack->setScale(1.25f);
    // Each square has its pivot at half its size, so the nested squares share one centre and spin
    // without wandering.
    outer->setPivotX(15);
    outer->setPivotY(15);
    outer->setSkewX(0.35f);
    stack->addChild(outer);
    auto inner = std::make_shared<DisplayObjectContainer>();
    auto innerQuad = Quad::create(18, 18, 0xFFE15E);
    innerQuad->setPivotX(9);
    innerQuad->setPivotY(9);
    inner->addChild(innerQuad);
    inner->setScaleX(1.3f);
    inner->setScaleY(0.7f);
    inner->setRotation(0.6f);
    auto core = Quad::create(8, 8, 0x3BD6A0);
    core->setPivotX(4);
    core->setPivotY(4);
    core->setRotation(PI / 4);
    inner->addChild(core);
    stack->addChild(inner);
    card.addChild(stack);
    clock_->add(std::make_shared<Spinner>(stack, 0.7f));
    clock_->add(std::make_shared<Spinner>(inner, -1.8f));
}

void TestScene::buildBlendModes(DisplayObjectContainer& card)
{
    const char* modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN, BlendMode::NONE};
    // Five tiles at a step of 28 take 4 * 28 + 24 = 136 of the 148 units, so left is 6 and the
    // last tile ends at 142.
    const float tile = 24, spacing = 28, left = (CARD_W - spacing * 4 - tile) / 2;
    // One texture serves the five discs; it is slightly transparent, so modes that use the source
    // alpha show its effect.
    auto disc = [] {
        Bitmap b(22, 22);
        b.fillCircle(11, 11, 10, argb(0x7CD63A, 0.85f));
        return Texture::fromBitmap(b);
    }();
    for (int i = 0; i < 5; ++i) {
        const float x = left + i * spacing;
        auto base = Quad::create(tile, tile * 2);
        base->setVertexColor(0, 0xFF8A2A);
        base->setVertexColor(1, 0xFF8A2A);
        base->setVertexColor(2, 0x2A5BFF);
        base->setVertexColor(3, 0x2A5BFF);
        base->setX(x);
        base->setY(14);
        card.addChild(base);
        auto top = Image::create(disc);
        top->setX(x + 1);
        // The disc's centre, 27 + 11 = 38, falls on the middle of the tile, 14 + 24, so each mode
        // is seen over both of the tile's colours.
        top->setY(27);
        top->setBlendMode(modes[i]);
        card.addChild(top);
        auto name = label(spacing, 10, modes[i], 7, 0xC9D3FF);
        name->setHAlign(HAlign::Center);
        // The label is as wide as the step, 28, and centred under a tile of 24, so it starts 2
        // units left of it and neighbouring labels meet without overlapping.
        name->setX(x + tile / 2 - spacing / 2);
        name->setY(66);
        card.addChild(name);
    }
}

void TestScene::buildAtlas(DisplayObjectContainer& card)
{
    // A small atlas painted on the CPU: six berries in a row and a trimmed spark.
    const uint32_t colors[] = {0xE8344E, 0xF5A623, 0xF8E71C, 0x4CD964, 0x3A8DFF, 0xB26BFF};
    Bitmap sheet(256, 32);
    std::string xml = "<TextureAtlas imagePath=\"berries.png\">";
    for (int i = 0; i < 6; ++i) {
        // A radius of 13.5 around the middle of a 32-pixel cell spans 2.5 to 29.5, which leaves a
        // clear margin so that neighbours do not bleed in when the image is scaled.
        drawBerry(sheet, i * 32 + 16.0f, 16.0f, 13.5f, colors[i]);
        xml += "<SubTexture name=\"berry_" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
               "\" y=\"0\" width=\"32\" height=\"32\"/>";
    }
    sheet.fillCircle(208, 16, 6, argb(0xFFFFFF, 0.9f));
    sheet.fillRect(196, 15, 24, 2, argb(0xFFFFFF, 0.8f));
    sheet.fillRect(207, 4, 2, 24, argb(0xFFFFFF, 0.8f));
    // The region must match the drawing above: its centre, 194 + 14 and 2 + 14, is the spark's
    // (208, 16). The negative frame offsets put back the 2 trimmed pixels on each side, so 28
    // pixels count as 32 in layout.
    xml += "<SubTexture name=\"spark\" x=\"194\" y=\"2\" width=\"28\" height=\"28\" frameX=\"-2\" frameY=\"-2\" "
           "frameWidth=\"32\" frameHeight=\"32\"/></TextureAtlas>";
    auto atlas = std::make_shared<TextureAtlas>(Texture::fromBitmap(sheet), xml);

    auto grid = std::make_shared<DisplayObjectContainer>();
    const auto berries = atlas->textures("berry_");
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            // Each row starts two colours further on, wrapping after the sixth: row 1 shows 2, 3,
            // 4, 5, 0, 1. At scale 0.62 a berry cell is 19.84 wide, just under the step of 21.
            auto image = Image::create(berries[static_cast<size_t>((col + row * 2) % 6)]);
            image->setScale(0.62f);
            image->setX(col * 21.0f);
            image->setY(row * 21.0f);
            grid->addChild(image);
        }
    auto spark = Image::create(atlas->texture("spark"));
    spark->setX(5 * 21.0f + 2);
    spark->setY(-5);
    spark->setScale(0.7f);
    spark->setBlendMode(BlendMode::ADD);
    grid->addChild(spark);
    grid->setX((CARD_W - 6 * 21) / 2 - 2);
    grid->setY(12);
    card.addChild(grid);
}

void TestScene::buildMesh(DisplayObjectContainer& card)
{
    Gpu& gpu = Gpu::instance();
    // The program stays registered with the Gpu, so a second scene finds it and skips the
    // registration.
    if (!gpu.hasProgram(MESH_PROGRAM))
        gpu.registerProgram(MESH_PROGRAM, RINGS_VERTEX, RINGS_FRAGMENT);

    // A twelve-pointed star as a triangle fan, a rainbow around its rim.
    const int points = 12;
    const float outer = 38, innerR = 22;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    Vertex centre;
    centre.u = centre.v = 0.5f;
    vertices.push_back(centre);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = PI * i / points;
        // Even steps are the tips at radius 38 and odd ones the notches at 22, 15 degrees apart,
        // giving 24 rim vertices after the centre at index 0.
        const float r = (i % 2 == 0) ? outer : innerR;
        Vertex v;
        v.x = std::cos(angle) * r;
        v.y = std::sin(angle) * r;
        // Maps the star's bounding square to 0..1: the tip at x = 38 gets u = 1 and the centre
        // 0.5. The fragment program measures its rings from (0.5, 0.5), so they stay centred on
        // the star.
        v.u = 0.5f + v.x / (2 * outer);
        v.v = 0.5f + v.y / (2 * outer);
        const float hue = static_cast<float>(i) / (points * 2);
        // Three cosines a third of a turn apart: hue 0 gives (1, 0.25, 0.25), a light red. As they
        // are periodic, the last rim vertex blends into the first without a seam.
        v.r = 0.5f + 0.5f * std::cos(2 * PI * hue);
        v.g = 0.5f + 0.5f * std::cos(2 * PI * (hue - 1.0f / 3));
        v.b = 0.5f + 0.5f * std::cos(2 * PI * (hue - 2.0f / 3));
        vertices.push_back(v);
    }
    for (int i = 0; i < points * 2; ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<std::uint16_t>(1 + i));
        // The modulo closes the fan: for i = 23 the triangle is 0, 24, 1. In all there are 24
        // triangles and 72 indices.
        indices.push_back(static_cast<std::uint16_t>(1 + (i + 1) % (points * 2)));
    }
    auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices), MESH_PROGRAM);
    mesh->setX(CARD_W / 2);
    mesh->setY(46);
    card.addChild(mesh);
    clock_->add(std::make_shared<Spinner>(mesh, 0.5f));
}

void TestScene::buildMask(DisplayObjectContainer& card)
{
    // The result is source * destination alpha, with the old colour dropped. Where the mask is
    // empty the picture vanishes; where the mask is opaque it is kept whole, and an opaque picture
    // leaves the mask's alpha in place for the next layer.
    if (!BlendMode::isRegistered(MASK_REPLACE))
        BlendMode::registerMode(MASK_REPLACE, BlendFactor::DestinationAlpha, BlendFactor::Zero);
    // For alpha a source s over a destination d gives s * d + d * (1 - s) = d, so the mask's alpha
    // survives and further layers could follow. With s = 0.5 and d = 1 the result is still 1.
    if (!BlendMode::isRegistered(MASK_OVER))
        BlendMode::registerMode(MASK_OVER, BlendFactor::DestinationAlpha, BlendFactor::OneMinusSourceAlpha);

    // A striped picture kept only where a rounded shape was drawn first.
    const float w = 112, h = 70;
    auto target = RenderTexture::create(w, h, true, 2.0f);
    // The hook set below is stored in the texture itself, so a strong capture would keep the
    // texture alive through its own hook.
    std::weak_ptr<RenderTexture> weakTarget = target;
    auto paint = [weakTarget, w, h] {
        auto rt = weakTarget.lock();
        if (!rt)
            return;
        Bitmap shape(static_cast<int>(w), static_cast<int>(h));
        shape.fillRoundRect(0, 0, w, h, 22, argb(0xFFFFFF));
        auto mask = Image::create(Texture::fromBitmap(shape));
        auto sky = Quad::create(w, h);
        sky->setVertexColor(0, 0x1E6FD9);
        sky->setVertexColor(1, 0x7B3FE4);
        sky->setVertexColor(2, 0x0F9D8A);
        sky->setVertexColor(3, 0x1E6FD9);

        auto picture = std::make_shared<DisplayObjectContainer>();
        for (int i = 0; i < 12; ++i) {
            if (i % 2)
                continue;
            // Stripes remain for even i, 9 high at y = -8, 10, 28 and so on, with equal gaps that
            // let the sky through. They are twice the target's width so that their ends stay out
            // of view after the tilt.
            auto stripe = Quad::create(w * 2, 9, 0x31C48D);
            stripe->setVertexColor(1, 0xF3E45B);
            stripe->setVertexColor(3, 0xF3E45B);
            stripe->setY(i * 9.0f - 8);
            picture->addChild(stripe);
        }
        picture->setRotation(-0.25f);
        picture->setX(-20);
        picture->setY(8);
        auto sunDisc = circleImage(16, 0xFFF3B0);
        sunDisc->setX(w * 0.7f);
        sunDisc->setY(h * 0.45f);
        auto framed = std::make_shared<DisplayObjectContainer>();
        framed->addChild(picture);
        framed->addChild(sunDisc);

        // The order matters: the mask must be in the target's alpha before the sky multiplies by
        // it, and the sky must have replaced the white shape before the stripes and sun go over
        // it.
        rt->clear();
        rt->draw(*mask);
        rt->draw(*sky, nullptr, 1.0f, MASK_REPLACE);
        rt->draw(*framed, nullptr, 1.0f, MASK_OVER);
    };
    paint();
    // The same function paints now and again when the texture asks to be restored; it creates its
    // bitmaps and objects anew each time, so nothing has to be kept for it.
    target->setRestoreHook(paint);
    auto image = Image::create(target);
    image->setX((CARD_W - w) / 2);
    image->setY(12);
    card.addChild(image);
}

void TestScene::buildText(DisplayObjectContainer& card)
{
    TextFormat f;
    f.font = "Roboto-Black";
    f.size = 20;
    f.color = 0xFFF1C4;
    auto hello = TextField::create(CARD_W - 8, 32, "Привет, мир!", f);
    hello->setTouchable(false);
    GlowFilter glow;
    glow.color = 0xFF6A00;
    glow.blurX = glow.blurY = 5;
    glow.strength = 2;
    glow.quality = 2;
    DropShadowFilter shadow;
    shadow.distance = 2.5f;
    shadow.alpha = 0.8f;
    shadow.blurX = shadow.blurY = 2;
    hello->setFilters({shadow, glow});
    hello->setX(4);
    hello->setY(8);
    card.addChild(hello);

    TextFormat small;
    small.font = "Roboto-Bold";
    small.size = 14;
    small.color = 0x9EE6FF;
    auto fit = TextField::create(100, 16, "This long line shrinks to fit its box", small);
    // The border marks the 100 x 16 box, which makes it visible that the 14-point line was shrunk
    // to stay inside.
    fit->setAutoScale(true);
    fit->setWordWrap(false);
    fit->setBorder(true);
    fit->setTouchable(false);
    fit->setX((CARD_W - 100) / 2);
    fit->setY(46);
    card.addChild(fit);

    TextFormat wrap;
    wrap.font = "Roboto-Regular";
    wrap.size = 9;
    wrap.color = 0xD8DCF0;
    auto para = TextField::create(CARD_W - 20, 24, "Word wrap keeps longer texts inside the width of their box.", wrap);
    para->setTouchable(false);
    para->setX(10);
    // The three fields are stacked by hand: 8 to 40, 46 to 62 and 65 to 89, clear of the caption
    // at 94.
    para->setY(65);
    card.addChild(para);
}

void TestScene::buildClip(DisplayObjectContainer& card)
{
    // Twelve frames of a spinner: a ring of dots with a bright head and a fading tail.
    std::vector<std::shared_ptr<Texture>> frames;
    const int dots = 12, size = 64;
    for (int f = 0; f < dots; ++f) {
        Bitmap b(size, size);
        for (int d = 0; d < dots; ++d) {
            // The quarter turn subtracted puts dot 0 at the top; y grows downward, so the dots
            // follow clockwise.
            const float angle = 2 * PI * d / dots - PI / 2;
            // How many frames ago the head was at this dot. In frame 3, dot 3 has age 0, dot 2 has
            // age 1 and dot 4 has (3 - 4 + 12) % 12 = 11; adding dots keeps the remainder from
            // going negative.
            const int age = (f - d + dots) % dots;
            // Fades by 0.16 per step, 0.84 at age 1 and 0.2 at age 5, then holds at 0.12 so the
            // whole ring stays visible. The largest dot, radius 5.5 at distance 24, reaches 29.5
            // and fits the half-size of 32.
            const float strength = std::max(0.12f, 1.0f - age * 0.16f);
            const float r = 3.0f + 2.5f * strength;
            const uint32_t color = age == 0 ? 0xFFFFFF : 0x5BD1FF;
            b.fillCircle(size / 2 + std::cos(angle) * 24, size / 2 + std::sin(angle) * 24, r, argb(color, strength));
        }
        frames.push_back(Texture::fromBitmap(b));
    }
    auto clip = FrameClip::create(frames, 12);
    clip->setX((CARD_W - size) / 2 - 30);
    clip->setY(14);
    card.addChild(clip);
    // The clock drives the frames: twelve at 12 per second make one turn a second, while the slow
    // clip takes four seconds.
    clock_->add(clip);

    // The same frames at a quarter of the speed, scaled down and tinted.
    auto slow = FrameClip::create(frames, 3);
    slow->setScale(0.55f);
    slow->setColor(0xFFB347);
    slow->setX((CARD_W - size) / 2 + 48);
    slow->setY(28);
    card.addChild(slow);
    clock_->add(slow);
}

void TestScene::buildShapes(DisplayObjectContainer& card)
{
    auto quad = Quad::create(52, 52);
    quad->setVertexColor(0, 0xFF3B5C);
    quad->setVertexColor(1, 0xFFD23B);
    quad->setVertexColor(2, 0x3B7BFF);
    quad->setVertexColor(3, 0x3BFFB0);
    quad->setX(12);
    quad->setY(18);
    card.addChild(quad);

    Bitmap b(70, 70);
    // Later shapes cover earlier ones, so the order is rim, panel, discs, bar. The panel is inset
    // 6 pixels from the light shape, which leaves that much of it as a rim, and the outer 2 pixels
    // of the bitmap stay clear.
    b.fillRoundRect(2, 2, 66, 66, 14, argb(0xFFFFFF, 0.9f));
    b.fillRoundRect(8, 8, 54, 54, 10, argb(0x6C4CE0));
    b.fillCircle(24, 26, 10, argb(0xFFD23B));
    b.fillCircle(46, 26, 10, argb(0xFF3B5C, 0.85f));
    b.fillCircle(35, 44, 10, argb(0x3BFFB0, 0.75f));
    b.fillRect(14, 56, 42, 3, argb(0xFFFFFF, 0.6f));
    auto shapes = Image::create(Texture::fromBitmap(b));
    shapes->setX(76);
    shapes->setY(10);
    // 70 * 0.86 = 60.2 units, so the picture spans x = 76 to about 136, and y = 10 to about 70,
    // above the caption.
    shapes->setScale(0.86f);
    card.addChild(shapes);
}

} // namespace engine
