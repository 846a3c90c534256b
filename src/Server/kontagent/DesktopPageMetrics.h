#pragma once

// On the desktop's stand-in page, the page's analytics function does what the real page's
// does: each message goes to our own collector, when one is named.
class DesktopPageMetrics {
public:
    DesktopPageMetrics() = delete;
    static void Install();
};
