#pragma once

#include "engine/storage/FolderLock.h"

#include <memory>

// One copy of the game at a time plays on a device's records: a second copy started on the
// same records says that the game is already running and ends before it reads or writes any,
// so two copies never save over each other.
class RunningCopy {
public:
    struct Hold {
        // Kept for the whole run.
        std::unique_ptr<engine::FolderLock> lock;
        // Another copy holds the records: this one has said so and ends.
        bool alreadyRunning = false;
    };
    // Holds the records for this run, or says, on stderr and (with a window) in a message
    // box, that another copy holds them. A hold that cannot even be tried (a full or
    // read-only disk) is no reason to stop: the game runs on and says why its records are
    // not saved when it saves.
    static Hold Claim(bool window);
};
