/*
 * Draws a splash picture with a progress bar whose fill is cut into two fixed caps and a stretched
 * middle. LoadResources fetches the class's own group behind a small text label; the constructor
 * then looks the textures up by name and uses plain quads or a gradient for those it does not
 * find. Progress reports reach SetFillWidth through OnProgress, and a new show empties the bar
 * through OnResetProgress.
 */
#include "LoadingScreens/LoadingScreenArt.h"
#include "LoadingScreens/WebLoadingScreen.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<ResourceManager> sManager;
bool sLoaded = false;

std::string Definition()
{
    // The result is part of the splash picture's file name and of its texture name, so it has to
    // be the same at load and at construction: splashScreen_WEB.jpg is looked up as
    // splashScreen_WEB.
    const auto resources = ZestrelGame::ResourcesInstance();
    return resources ? resources->AssetsDefinition() : std::string("WEB");
}

std::shared_ptr<engine::Texture> Texture(const std::string& name)
{
    return sManager ? sManager->GetTexture(name) : nullptr;
}
} // namespace

void WebLoadingScreen::LoadResources(std::function<void()> completion)
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double scale = parameters ? parameters->ResourcesParametersInstance()->ResourceScaleFactor() : 1;
    // "Loading: N%" on the stage's top-left corner while the group loads.
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = 12;
    format.color = 0xFFFFFF;
    format.hAlign = engine::HAlign::Left;
    format.vAlign = engine::VAlign::Top;
    auto label = engine::TextField::create(128, 16, "Loading: 0%", format);
    // Only the call that starts the load shows the label; a later one completes at once with the
    // label never attached.
    if (!sManager)
        if (ZestrelGame* root = ZestrelGame::Instance())
            if (auto stage = root->stage())
                stage->addChild(label);
    // The web asset host's files come from the packaged tree's web folder.
    const std::string& web = ConstantsResources::WEB_ASSET_FOLDER;
    // The two functions share the label and keep it alive until the load lets go of them. A ratio
    // of 0.456 reads 45%, since the cast cuts off the fraction.
    LoadOwnGroup(sManager, sLoaded, scale, true, "WebLoadingScreen", web + "Menu/SpriteSheets/LoadingScreen/",
        web + "splashScreen_" + Definition() + ".jpg",
        [label](double ratio) { label->setText("Loading: " + std::to_string(static_cast<int>(ratio * 100)) + "%"); },
        [label, completion = std::move(completion)]() {
            label->removeFromParent();
            if (completion)
                completion();
        });
}

void WebLoadingScreen::ForgetResources()
{
    sManager.reset();
    sLoaded = false;
}

WebLoadingScreen::WebLoadingScreen()
    : mBackground(LoadingScreenArt::Gradient(Texture("splashScreen_" + Definition())))
    , mProgressGroup(std::make_shared<engine::DisplayObjectContainer>())
{
    if (auto texture = Texture("loading_progress_bg"))
        mBarBackground = engine::Image::create(texture);
    else
        mBarBackground = engine::Quad::create(146, 20, 0x2B1A0F);
    mBarBackground->setPivotX(mBarBackground->width() / 2);
    mFill = std::make_shared<engine::DisplayObjectContainer>();
    if (auto texture = Texture("loading_progress_inner")) {
        // Cuts are divided by the texture's scale: at 2 the left cap is 7.5 and the middle 1.5,
        // and a texture 20 wide leaves 11 for the right cap.
        const float left = 15 / texture->scale();
        const float middle = 3 / texture->scale();
        const float right = std::max(0.0f, texture->width() - left - middle);
        const float h = texture->height();
        mFillLeft = engine::Image::create(engine::Texture::fromTexture(texture, engine::Rectangle(0, 0, left, h)));
        mFillMiddle = engine::Image::create(engine::Texture::fromTexture(texture, engine::Rectangle(left, 0, middle, h)));
        mFillRight = engine::Image::create(engine::Texture::fromTexture(texture, engine::Rectangle(left + middle, 0, right, h)));
    } else {
        mFillLeft = engine::Quad::create(6, 12, 0xF2B632);
        mFillMiddle = engine::Quad::create(1, 12, 0xF2B632);
        mFillRight = engine::Quad::create(6, 12, 0xF2B632);
    }
    mFill->addChild(mFillLeft);
    mFill->addChild(mFillMiddle);
    mFill->addChild(mFillRight);
    mProgressGroup->addChild(mBarBackground);
    mProgressGroup->addChild(mFill);
    mProgressGroup->setScale(0.7f);
    AddContent(mBackground);
    AddContent(mProgressGroup);
    OnResetProgress();
    OnResize();
    OnNormalizeCoords();
}

void WebLoadingScreen::OnProgress(double ratio)
{
    // Even a ratio of 0 shows a fill 10 wide; only a reset hides it.
    SetFillWidth(std::max(10.0f, static_cast<float>(INNER_MAX_WIDTH * ratio)));
}

void WebLoadingScreen::OnResetProgress()
{
    SetFillWidth(0);
}

void WebLoadingScreen::SetFillWidth(float width)
{
    mFillWidth = width;
    mFill->setVisible(width > 0);
    if (width <= 0)
        return;
    // Undoes the last call's stretch, which may have been to 0, before a new width is set.
    mFillMiddle->setScaleX(1);
    const float caps = mFillLeft->width() + mFillRight->width();
    // With caps of 6 each, a width of 50 gives a middle of 38 and puts the right cap at 44; a
    // width of 10 gives a middle of 0 and scales the fill by 10 / 12.
    const float middle = std::max(0.0f, width - caps);
    mFillMiddle->setWidth(middle);
    mFillMiddle->setX(mFillLeft->width());
    mFillRight->setX(mFillLeft->width() + middle);
    // Narrower than its two caps, the whole fill shrinks.
    mFill->setScaleX(width < caps ? width / caps : 1.0f);
}

float WebLoadingScreen::FillWidth() const
{
    return mFillWidth;
}

void WebLoadingScreen::OnResize()
{
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    VisibleStage::StretchOver(*mBackground);
    mProgressGroup->setX(w / 2 + 4);
    mProgressGroup->setY(h - 25);
    // The bar's left edge lies half its width left of the group's origin; for the 146 wide quad
    // the fill starts at -73 + 12 = -61, before the group's scale of 0.7.
    mFill->setX(-mBarBackground->width() / 2 + 12);
    mFill->setY(4);
}

void WebLoadingScreen::NormalizeContent()
{
    CoordinatesNormalization::NormalizeCoords(mBackground);
    CoordinatesNormalization::NormalizeCoords(mProgressGroup.get());
    CoordinatesNormalization::NormalizeCoords(mBarBackground);
    CoordinatesNormalization::NormalizeCoords(mFill.get());
}
