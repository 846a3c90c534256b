#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

class Console;

// A console panel screen: the stage-sized dark background and a header with its title; a
// test screen also has a Back button that returns to the main menu.
class ConsoleScreenBase : public engine::DisplayObjectContainer {
public:
    ConsoleScreenBase() = default;

    const std::string& Title() const { return mTitle; }
    // Where the screen's content starts, below the header.
    float Top() const;
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    // Returns to the main menu, as the Back button does.
    void Complete();
    // A test screen on a phone: its Back button and the device's back key lead back.
    bool HasBackButton() const { return mBackButton; }
    // Drops what the screen holds; it is left for good.
    virtual void Release() {}

protected:
    // menu: the main menu, which a tablet docks at the left at its own width.
    void BuildFrame(std::weak_ptr<Console> host, const std::string& title, bool backButton, bool menu = false);
    std::shared_ptr<Console> Host() const { return mHost.lock(); }
    void Alert(const std::string& message) const;
    void Dispatch(const std::string& event) const;

    std::weak_ptr<Console> mHost;
    std::string mTitle;
    float mWidth = 0;
    float mHeight = 0;
    bool mBackButton = false;
};
