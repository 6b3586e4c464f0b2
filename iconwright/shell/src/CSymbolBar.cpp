#include "iconwright_shell/CSymbolBar.h"

CSymbolBar::CSymbolBar() = default;

CSymbolBar::~CSymbolBar() = default;
