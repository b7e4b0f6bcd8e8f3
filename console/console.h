// The console kit in one include: colours, positioned text, boxes and pop-ups, saved screen
// areas, the cursor, the beep, key codes, the line editor, the standard pause, the text
// routines and the card box.
#pragma once

#include "console/beep.h"
#include "console/boxes.h"
#include "console/card_box.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "console/wait_key.h"
