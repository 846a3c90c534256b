#pragma once

// Fills the manager's id-to-class table with the game's popups (once).
void RegisterGamePopupClasses();
