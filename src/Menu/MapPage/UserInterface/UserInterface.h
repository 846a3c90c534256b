#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
class Texture;
}

// The map bar's contract, with the rules both variants share.
class UserInterface : public IDeleteable {
public:
    ~UserInterface() override = default;
    virtual void updateCurrency() = 0;
    virtual void updateInboxCount() = 0;
    virtual void updateCoins() {}
    virtual void UpdateButtons() = 0;
    virtual void updateLife() = 0;
    // The gold text the bar shows.
    virtual std::string GoldShown() const = 0;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    const std::shared_ptr<engine::DisplayObjectContainer>& Root() const { return mRoot; }
    virtual void OnResize() = 0;
    // How far down from the stage's top the bar reaches: the map keeps its pins below it.
    virtual double BarHeight() const;
    // Whether the bar covers the stage's whole width, hiding whatever lies behind it.
    virtual bool BarSpansWidth() const { return false; }
    virtual void OnNormalizeCoords() {}

    // The balance to the nearest hundredth in its shortest decimal form.
    static std::string GoldText(double balance);
    static int InboxCount();
    static bool LivesFull();
    // The countdown, or the lives-full text.
    static std::string LifeText();
    static std::shared_ptr<engine::TextField> Text(float width, float height, float size, std::uint32_t colour = 0xFFFFFF);
    // A texture of the map bar's group, and an image of it placed at (x, y); none when missing.
    static std::shared_ptr<engine::Texture> UITexture(const std::string& name);
    static std::shared_ptr<engine::Image> UIImage(const std::string& name, float x = 0, float y = 0);
    static void QueueBuyLife();
    static void QueueGoldShop();

protected:
    UserInterface();
    std::shared_ptr<engine::DisplayObjectContainer> mRoot;
};
