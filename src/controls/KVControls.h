// The framework's plain controls: panels, group boxes, labels, list and combo boxes and speed
// buttons whose captions and items are drawn in markup and whose hints obey the hint switch.
#pragma once

#include "controls/ControlOptions.h"
#include "controls/KVComboBox.h"
#include "controls/KVGroupBox.h"
#include "controls/KVLabel.h"
#include "controls/KVListBox.h"
#include "controls/KVPanel.h"
#include "controls/KVSpeedButton.h"
