// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The toolkit's stock controls in one include.

#include "canimknob.h"
#include "cknobbase.h"
#include "ckickbutton.h"
#include "cmenuitem.h"
#include "conoffbutton.h"
#include "coptionmenu.h"
#include "coptionmenupopup.h"
#include "cparamdisplay.h"
#include "csegmentbutton.h"
#include "cslider.h"
#include "csliderbase.h"
#include "ctextbutton.h"
#include "ctextedit.h"
#include "ctextlabel.h"
#include "cvumeter.h"
#include "cxypad.h"
#include "textinputmodel.h"
