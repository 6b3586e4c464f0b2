/*
 * Describes the Termbench main window as plain data: its menu, keys, tool bar and texts, gathered
 * in one ui::ResourceModule. makeModule calls the three table builders and files their results
 * under IDR_MAINFRAME or, for texts, under each text's own id. TermbenchResources builds the
 * module on the first call and returns the same object from then on. Command ids tie the tables
 * together, so a menu item, its key and its prompt must use the same one.
 */
#include "termbench_resources/TermbenchResources.h"

#include <ui/Ids.h>
#include <ui/KeyTable.h>
#include <ui/ResourceModule.h>
#include <ui/VirtualKeys.h>

#include "termbench_resources/Resource.h"

using namespace ui;

namespace {

// The key name after the tab is only shown; the key itself works through mainKeys. Each shortcut
// shown here has its entry there, so change both together.
MenuTemplate mainMenu() {
    return {
        {"文件(&F)",
         {{"新建(&N)\tCtrl+N", ID_FILE_NEW},
          {"打开(&O)...\tCtrl+O", ID_FILE_OPEN},
          {"保存(&S)\tCtrl+S", ID_FILE_SAVE},
          {"另存为(&A)...", ID_FILE_SAVE_AS},
          {},
          {"打印(&P)...\tCtrl+P", ID_FILE_PRINT},
          {"打印预览(&V)", ID_FILE_PRINT_PREVIEW},
          {"打印设置(&R)...", ID_FILE_PRINT_SETUP},
          {},
          {"最近文件", ID_FILE_MRU_FILE1},
          {},
          {"退出(&X)", ID_APP_EXIT}}},
        {"编辑(&E)",
         {{"撤消(&U)\tCtrl+Z", ID_EDIT_UNDO},
          {},
          {"剪切(&T)\tCtrl+X", ID_EDIT_CUT},
          {"复制(&C)\tCtrl+C", ID_EDIT_COPY},
          {"粘贴(&P)\tCtrl+V", ID_EDIT_PASTE}}},
        {"视图(&V)", {{"工具栏(&T)", ID_VIEW_TOOLBAR}, {"状态栏(&S)", ID_VIEW_STATUS_BAR}}},
        {"Test",
         {{"New CShellpaneFrameWnd(Null,5,5)", ID_TEST_NAMED_UNNAMED},
          {"New CShellpaneFrameWnd(Null,0,0)", ID_TEST_NAMED_R1},
          {"New CEmulatedFrmeWnd(Null,0,\"\")", ID_TEST_EMULATED},
          {},
          {"Direct", ID_TEST_DIRECT},
          {"ApplianceProxy", ID_TEST_APPLIANCE_PROXY},
          {"StepThrough", ID_TEST_STEP_THROUGH},
          {},
          {"TestAutoIpAccounting", ID_TEST_AUTO_IP_ACCOUNTING}}},
        {"帮助(&H)", {{"关于 Termbench(&A)...", ID_APP_ABOUT}}},
    };
}

// Besides the keys shown in the menu, this binds the older editing keys: Alt+Backspace for undo,
// Shift+Delete for cut, Ctrl+Insert for copy and Shift+Insert for paste.
KeyTable mainKeys() {
    return {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},       {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},       {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},       {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},       {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY}, {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    };
}

// Command texts put the status prompt before the line break and the tool tip after it; the Test
// commands have a prompt only.
std::map<unsigned, std::string> strings() {
    return {
        {IDR_MAINFRAME, "Termbench\n\nTermbench\n\n\nTermbench.Document\nTermbench Document"},
        {IDP_OLE_INIT_FAILED, "OLE 初始化失败。请确保 OLE 库是正确的版本。"},
        {AFX_IDS_APP_TITLE, "Termbench"},
        {AFX_IDS_IDLEMESSAGE, "就绪"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_FILE_NEW, "建立新文档\n新建"},
        {ID_FILE_OPEN, "打开一个现有文档\n打开"},
        {ID_FILE_SAVE, "保存活动文档\n保存"},
        {ID_FILE_SAVE_AS, "用新名称保存活动文档\n另存为"},
        {ID_FILE_PRINT, "打印活动文档\n打印"},
        {ID_FILE_PRINT_PREVIEW, "显示整页\n打印预览"},
        {ID_FILE_PRINT_SETUP, "更改打印机选项\n打印设置"},
        {ID_FILE_MRU_FILE1, "打开此文档"},
        {ID_APP_ABOUT, "显示程序信息、版本号和版权\n关于"},
        {ID_APP_EXIT, "退出应用程序；提示保存文档\n退出"},
        {ID_EDIT_UNDO, "撤消最后一个操作\n撤消"},
        {ID_EDIT_CUT, "剪切所选内容，将其放入剪贴板\n剪切"},
        {ID_EDIT_COPY, "复制所选内容，将其放入剪贴板\n复制"},
        {ID_EDIT_PASTE, "插入剪贴板内容\n粘贴"},
        {ID_VIEW_TOOLBAR, "显示或隐藏工具栏\n切换工具栏"},
        {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏\n切换状态栏"},
        {ID_TEST_NAMED_UNNAMED, "Opens a session window without a device name, option 5"},
        {ID_TEST_NAMED_R1, "Opens a session window for device r1, option 0"},
        {ID_TEST_EMULATED, "Opens nothing"},
        {ID_TEST_DIRECT, "Opens a session window straight to the direct test device"},
        {ID_TEST_APPLIANCE_PROXY, "Opens a session window through the proxy appliance"},
        {ID_TEST_STEP_THROUGH, "Opens a session window through two hops"},
        {ID_TEST_AUTO_IP_ACCOUNTING, "Opens a session window and its IP accounting configuration dialog"},
    };
}

ResourceModule makeModule() {
    ResourceModule module;
    module.name = "termbench";
    module.strings = strings();
    module.menus[IDR_MAINFRAME] = mainMenu();
    module.keyTables[IDR_MAINFRAME] = mainKeys();
    // The list holds eight buttons and two separators. The picture's images are 16 x 15 each and
    // follow the order of the buttons, so a reordered list needs a reordered picture.
    module.toolBars[IDR_MAINFRAME] =
        ToolBarTemplate{{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY,
                         ID_EDIT_PASTE, ID_SEPARATOR, ID_FILE_PRINT, ID_APP_ABOUT},
                        ":/termbench/toolbar128.xpm",
                        16,
                        15};
    return module;
}

} // namespace

const ResourceModule& TermbenchResources() {
    static const ResourceModule module = makeModule();
    return module;
}
