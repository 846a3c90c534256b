/*
 * Builds a two-colour background with a title and fits both to the visible stage. The constructor
 * runs Layout once; after a change of the stage size it has to be called again, since nothing here
 * watches for that.
 */
#include "PageBackdrop.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

PageBackdrop::PageBackdrop(std::uint32_t top, std::uint32_t bottom, const std::string& title)
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mBackground(engine::Quad::create(100, 100, top))
{
    mBackground->setVertexColor(2, bottom);
    mBackground->setVertexColor(3, bottom);
    mContainer->addChild(mBackground);
    // Layout makes the title from this text, so it is set before the call.
    mTitleText = title;
    Layout();
}

void PageBackdrop::Layout()
{
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    mBackground->setScaleX(1);
    mBackground->setScaleY(1);
    mBackground->setWidth(w);
    mBackground->setHeight(h);
    // A text field is made for its box, never stretched.
    if (!mTitle || mTitle->width() != w) {
        if (mTitle)
            mTitle->removeFromParent();
        engine::TextFormat format;
        format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
        format.size = 28;
        format.color = 0xFFFFFF;
        mTitle = engine::TextField::create(w, 60, mTitleText, format);
        mContainer->addChild(mTitle);
    }
    // 30 is half of the 60-high title box: on a stage 600 high the box runs from 270 to 330.
    mTitle->setY(h / 2 - 30);
}
