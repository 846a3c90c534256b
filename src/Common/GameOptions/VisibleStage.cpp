#include "Common/GameOptions/VisibleStage.h"

int VisibleStage::sWidth = 0;
int VisibleStage::sHeight = 0;
