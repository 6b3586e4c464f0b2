#pragma once

#include <ui/ComboBox.h>

// The flat-look combo box of the main tool bar's state selection and the drawing-parameter bar.
class CFlatCombox : public ui::ComboBox {};
