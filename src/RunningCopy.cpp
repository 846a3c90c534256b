/*
 * Decides whether this process may use the device's records by trying to hold a lock on their
 * folder. The result has three shapes: a lock; neither lock nor alreadyRunning, when the hold
 * could not be tried; or alreadyRunning, after the player was told.
 */
#include "RunningCopy.h"

#include "engine/core/Log.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/storage/StorageError.h"

#include <SDL.h>

#include <iostream>
#include <optional>
#include <string>

RunningCopy::Hold RunningCopy::Claim(bool window)
{
    std::optional<engine::DeviceRecords> found;
    try {
        found = engine::DeviceRecords::forApplication();
    } catch (const engine::StorageError& error) {
        // No place for records at all: each save says so.
        engine::Log::info(std::string("The device records cannot be held for this run: ") + error.what());
        return {};
    }
    const engine::DeviceRecords& records = *found;
    engine::FolderLock::Attempt attempt = engine::FolderLock::tryHold(records.directory());
    if (attempt.lock) {
        // Ours alone now: what writes cut short by a crash left behind can go.
        records.removeLeftovers();
        return {std::move(attempt.lock), false};
    }
    // An error text means that the try itself failed; no lock and no error means that another
    // process holds the folder.
    if (!attempt.error.empty()) {
        engine::Log::info("The device records cannot be held for this run: " + attempt.error);
        return {};
    }
    // The holder's process number may be unknown (0 or less), and then the message leaves it out.
    const std::string holder = attempt.holder > 0 ? "process " + std::to_string(attempt.holder) + ", " : "";
    std::cerr << "zestrel: the game is already running on these records (" << holder << records.directory().string()
              << "); close it first, or give this copy records of its own with ZESTREL_STORAGE_DIR\n";
    if (window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Zestrel",
            "Zestrel is already running.\nClose it before you start it again.", nullptr);
    return {nullptr, true};
}
