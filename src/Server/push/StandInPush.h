#pragma once

#include "Server/push/PushServices.h"

#include <memory>
#include <string>

// The platforms' push services of the desktop build: each registers this installation with
// the push stand-in (its address in ZESTREL_PUSH_URL, trusted through the game's
// certificate authorities) and hands on the token it answers, as a phone's service would.
// Without an address there is no service, as on a desktop.
namespace StandInPush {

std::string Url();
void SetUrl(std::string url); // tests; empty: from the environment again
// This installation's own id at the push service, made once and kept in the device records.
std::string Installation();

// Each is null when there is no address.
std::shared_ptr<PushServices::RemoteNotifications> Ios();
std::shared_ptr<PushServices::AndroidPush> Android();
std::shared_ptr<PushServices::KindleMessagingExtension> Kindle();

} // namespace StandInPush
