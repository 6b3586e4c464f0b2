#pragma once

#include <ui/Document.h>

// Termbench's document: it holds nothing; new, open and save run the standard handling.
class CTermbenchDoc : public ui::Document {};
