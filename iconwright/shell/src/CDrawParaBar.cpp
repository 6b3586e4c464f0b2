#include "iconwright_shell/CDrawParaBar.h"

CDrawParaBar::CDrawParaBar() = default;

CDrawParaBar::~CDrawParaBar() = default;
