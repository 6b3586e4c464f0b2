/*
 * Ties the about box to its dialog template and adds no behaviour.
 */
#include "CAboutDlg.h"

#include "diffhound_resources/DiffhoundResources.h"

CAboutDlg::CAboutDlg(ui::Wnd* parent) : ui::Dialog(IDD_ABOUTBOX, parent) {}
