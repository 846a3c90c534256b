#pragma once

#include "GamePlay/Tutorials/TutorialBase.h"

// No level teaches patterns yet: the lesson shows nothing and restricts nothing.
class PatternsGoalsTutorial : public TutorialBase {};
