#pragma once

// The desktop window's stand-in for the hosting page's social library: it answers the page
// calls of the game's social bridge as the page does, signing in at the social network's
// service with the device's account (the settings of SocialExtensionHttps) and handing
// each outcome to the bridge's registered functions. The window has no login dialog: its
// start plays a kept login or a guest, and a login is asked for by the player's Connect.
// Requests, stories and actions go to the same service; the game hears how a request went
// only from the service's answer, and of its failure when it refuses, cannot be reached or
// says nothing within the client's time limit.
class DesktopPageSocial {
public:
    DesktopPageSocial() = delete;
    // Does nothing unless the hosting page is the desktop stand-in and a network is named.
    static void Install();
    // The page of this run is the desktop window, which shows no outcome of a login itself.
    static bool OnThisPage();
};
