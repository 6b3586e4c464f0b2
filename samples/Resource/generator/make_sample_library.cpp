// Writes Iconwright's sample symbol library with the library's own writer:
//   make_sample_library <folder>/   ->   <folder>/SymbolLibrary.xml
// The output is the same on every run.
#include <cstdio>
#include <string>

#include <cli/CommandLine.h>

#include <QBuffer>
#include <QImage>

#include "sketchery/CDrawBase.h"
#include "sketchery/CDrawImage.h"
#include "sketchery/CDrawText.h"
#include "sketchery/CSymbol.h"
#include "sketchery/CSymbolManager.h"
#include "sketchery/SymbolInfo.h"

namespace {

// State values for SymbolBuilder::State. Each is a different single bit.
constexpr int kGeneral = 0x0001, kActive = 0x0002, kDown = 0x0200, kAlarm = 0x1000;

// Builds one symbol; each call adds an object to the state chosen last with State().
class SymbolBuilder {
public:
    // typeRow is an index into gSymbolInfo, and the symbol's type number is read from that row. It
    // is not checked, so it must lie within the table. The size set here is also what SideGlue
    // works from.
    SymbolBuilder(unsigned id, int typeRow, const char* name, short width, short height)
        : m_symbol(new CSymbol(static_cast<short>(gSymbolInfo[typeRow].nType))) {
        m_symbol->SetObjectID(id);
        m_symbol->SetName(name);
        m_symbol->SetOriginWidth(width);
        m_symbol->SetOriginHeight(height);
    }
    SymbolBuilder& State(int state) {
        m_symbol->SetActiveState(state);
        return *this;
    }
    // Adds one object to the active state. How many points it needs depends on the type: the calls
    // below pass two for types 1 and 3 to 7, three for type 2 and four for types 8 and 9. The draw
    // list owns the object after AddDrawItem.
    SymbolBuilder& Shape(short type, std::initializer_list<QPointF> points, ui::COLORREF line,
                         ui::COLORREF fill, int thick = 2, int style = kLineSolid) {
        auto* shape = new CDrawBase(type);
        for (const QPointF& p : points) {
            shape->AddPoint(p);
        }
        shape->SetLineColor(line);
        shape->SetFillColor(fill);
        shape->SetLineThick(thick);
        shape->SetLineStyle(style);
        m_symbol->AddDrawItem(shape);
        return *this;
    }
    // Lets Shape add the object and then fetches it back as the last entry of the draw list to set
    // its angles. The cast holds because Shape has just put a CDrawBase there. Callers give the
    // angles in degrees, whereas Turn takes radians.
    SymbolBuilder& Arc(QPointF a, QPointF b, double start, double sweep, ui::COLORREF line, int thick = 2) {
        Shape(7, {a, b}, line, line, thick);
        static_cast<CDrawBase*>(m_symbol->GetDrawList().back().get())->SetArcAngles(start, sweep);
        return *this;
    }
    // GetTextFont's result is changed as a local copy, so it must be set again to take effect. A
    // negative height asks for the character height without the font's internal leading. The text
    // colour is set through the line colour.
    SymbolBuilder& Text(ui::Rect rect, const char* text, ui::COLORREF color, int height = -18) {
        auto* label = new CDrawText(rect, 0.0, text);
        ui::LogFont font = label->GetTextFont();
        font.lfHeight = height;
        font.lfWeight = ui::FW_BOLD;
        label->SetTextFont(font);
        label->SetLineColor(color);
        m_symbol->AddDrawItem(label);
        return *this;
    }
    SymbolBuilder& Image(ui::Rect rect, const char* name, const QByteArray& png) {
        auto* image = new CDrawImage(rect, std::string());
        image->SetImageData(name, png);
        m_symbol->AddDrawItem(image);
        return *this;
    }
    // Turns the object added last, so it must directly follow the call that adds it. The active
    // state must already hold an object, because back() on an empty list is undefined.
    SymbolBuilder& Turn(float radians) {
        m_symbol->GetDrawList().back()->OnRotate(radians);
        return *this;
    }
    // Glue points at the middle of each side.
    SymbolBuilder& SideGlue() {
        // The points follow from the symbol's size and not from what is drawn: 400 x 300 gives
        // (200, 0), (400, 150), (200, 300) and (0, 150). Odd sizes round down.
        const int w = m_symbol->GetOriginWidth(), h = m_symbol->GetOriginHeight();
        for (const ui::Point& p :
             {ui::Point(w / 2, 0), ui::Point(w, h / 2), ui::Point(w / 2, h), ui::Point(0, h / 2)}) {
            m_symbol->AddGluePoint(p);
        }
        return *this;
    }
    // Goes back to the general state, so a finished symbol does not stay in the state drawn last.
    // The caller takes over the pointer; the builder has no destructor that would delete it.
    CSymbol* Take() {
        m_symbol->SetActiveState(kGeneral);
        return m_symbol;
    }

private:
    CSymbol* m_symbol;
};

// A 16 x 16 picture: a blue screen with a green bar, made pixel by pixel so no font or display is needed.
QByteArray ScreenPicture() {
    // A QImage made this way starts with undefined pixels, so the loops must write every one. The
    // frame wins over the bar and the bar over the background; the bar covers x 3 to 12 and y 10
    // to 12, which is 10 x 3 pixels.
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool frame = x == 0 || y == 0 || x == 15 || y == 15;
            const bool bar = y >= 10 && y <= 12 && x >= 3 && x <= 12;
            picture.setPixel(x, y, frame ? qRgb(40, 40, 40) : bar ? qRgb(30, 180, 60) : qRgb(60, 120, 220));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

const ui::COLORREF kBlack = ui::RGB(0, 0, 0), kWhite = ui::RGB(255, 255, 255), kBlue = ui::RGB(30, 90, 200),
                   kRed = ui::RGB(210, 30, 30), kGreen = ui::RGB(30, 160, 60), kGrey = ui::RGB(128, 128, 128),
                   kYellow = ui::RGB(240, 200, 30), kOrange = ui::RGB(240, 130, 30);

// Type rows of gSymbolInfo used below.
enum Row {
    // SymbolBuilder uses these numbers as indexes, so they must follow the table if its rows move;
    // otherwise symbols get another type without any error.
    Router = 0,
    Switch = 1,
    Multilayer = 2,
    Hub = 3,
    Firewall = 5,
    AccessPoint = 8,
    Phone = 14,
    Server = 15,
    Workstation = 16,
    Laptop = 17,
    Printer = 18,
    Storage = 19,
    Cloud = 22
};

// Four arrows of a router or switch face.
SymbolBuilder& Arrows(SymbolBuilder& b, ui::COLORREF color) {
    // The two lines cross at (200, 200), the middle of the router's face, and the three-point
    // shapes put heads on the ends of the horizontal one. The coordinates are fixed, so this fits
    // only a 400 x 400 symbol with a centred face.
    return b.Shape(1, {{130, 200}, {270, 200}}, color, color, 4)
        .Shape(1, {{200, 130}, {200, 270}}, color, color, 4)
        .Shape(2, {{245, 185}, {270, 200}, {245, 215}}, color, color, 4)
        .Shape(2, {{155, 185}, {130, 200}, {155, 215}}, color, color, 4);
}

// Draws four states, each with its own complete set of objects, so the face is repeated after each
// State call. The down state leaves out the arrows and crosses the face with two red diagonals.
CSymbol* RouterSymbol(unsigned id, const char* name, ui::COLORREF face) {
    SymbolBuilder b(id, Router, name, 400, 400);
    b.Shape(6, {{60, 110}, {340, 290}}, kBlack, face, 3);
    Arrows(b, kWhite).Text(ui::Rect(150, 300, 260, 330), "ROUTER", kBlack);
    b.State(kActive).Shape(6, {{60, 110}, {340, 290}}, kGreen, kGreen, 3);
    Arrows(b, kWhite);
    b.State(kDown).Shape(6, {{60, 110}, {340, 290}}, kBlack, kGrey, 3);
    b.Shape(1, {{80, 120}, {320, 280}}, kRed, kRed, 6).Shape(1, {{80, 280}, {320, 120}}, kRed, kRed, 6);
    b.State(kAlarm).Shape(6, {{60, 110}, {340, 290}}, kRed, kYellow, 5, kLineDash);
    Arrows(b, kRed);
    return b.SideGlue().Take();
}

CSymbol* SwitchSymbol(unsigned id, int row, const char* name, ui::COLORREF face) {
    SymbolBuilder b(id, row, name, 400, 300);
    b.Shape(4, {{40, 90}, {360, 210}}, kBlack, face, 3);
    for (int y : {120, 180}) {
        // The conversion to double is required: an int variable inside braces would be a narrowing
        // conversion, which does not compile.
        b.Shape(1, {{90, double(y)}, {310, double(y)}}, kWhite, kWhite, 3);
    }
    b.Shape(2, {{280, 105}, {310, 120}, {280, 135}}, kWhite, kWhite, 3);
    b.Shape(2, {{120, 165}, {90, 180}, {120, 195}}, kWhite, kWhite, 3);
    b.State(kDown).Shape(4, {{40, 90}, {360, 210}}, kBlack, kGrey, 3);
    return b.SideGlue().Take();
}

CSymbol* FirewallSymbol(unsigned id) {
    SymbolBuilder b(id, Firewall, "Perimeter firewall", 300, 400);
    b.Shape(4, {{50, 50}, {250, 350}}, kBlack, kOrange, 3);
    for (int y = 100; y < 350; y += 50) {
        b.Shape(1, {{50, double(y)}, {250, double(y)}}, kBlack, kBlack, 2);
        // Shifts the upright joints from row to row like brickwork: y = 100 gives 2, which is
        // even, so x is 100; y = 150 gives 3, so x is 150.
        const double x = (y / 50) % 2 ? 150 : 100;
        b.Shape(1, {{x, double(y - 50)}, {x, double(y)}}, kBlack, kBlack, 2);
    }
    b.State(kAlarm)
        .Shape(4, {{50, 50}, {250, 350}}, kRed, kRed, 3)
        .Text(ui::Rect(90, 180, 220, 210), "ALARM", kYellow);
    return b.SideGlue().Take();
}

// The lamp near the bottom carries the state: green at first, red when down. Both calls use the
// same box, so move them together.
CSymbol* ServerSymbol(unsigned id, const char* name) {
    SymbolBuilder b(id, Server, name, 300, 400);
    b.Shape(4, {{80, 40}, {220, 360}}, kBlack, ui::RGB(200, 200, 210), 3);
    for (int y : {90, 140, 190}) {
        b.Shape(3, {{100, double(y)}, {200, double(y + 30)}}, kGrey, kWhite, 2);
    }
    b.Shape(6, {{140, 300}, {160, 320}}, kGreen, kGreen, 1);
    b.State(kDown)
        .Shape(4, {{80, 40}, {220, 360}}, kBlack, kGrey, 3)
        .Shape(6, {{140, 300}, {160, 320}}, kRed, kRed, 1);
    return b.SideGlue().Take();
}

CSymbol* WorkstationSymbol(unsigned id, const QByteArray& picture) {
    SymbolBuilder b(id, Workstation, "Operator workstation", 400, 400);
    // The picture sits 20 inside the case on each side: 90 to 310 within 70 to 330, and 80 to 230
    // within 60 to 250.
    b.Shape(4, {{70, 60}, {330, 250}}, kBlack, ui::RGB(220, 220, 220), 4)
        .Image(ui::Rect(90, 80, 310, 230), "screen.png", picture)
        .Shape(9, {{170, 250}, {230, 250}, {250, 300}, {150, 300}}, kBlack, kGrey, 2)
        .Shape(4, {{100, 300}, {300, 330}}, kBlack, kGrey, 2);
    return b.SideGlue().Take();
}

CSymbol* CloudSymbol(unsigned id) {
    SymbolBuilder b(id, Cloud, "Provider cloud", 400, 300);
    // The only sample with a type 5 shape and with kLineDot; without that line the library no
    // longer covers either.
    b.Shape(6, {{60, 110}, {200, 230}}, kBlue, kWhite, 3)
        .Shape(6, {{140, 60}, {280, 200}}, kBlue, kWhite, 3)
        .Shape(6, {{200, 110}, {350, 240}}, kBlue, kWhite, 3)
        .Shape(5, {{120, 150}, {300, 240}}, kBlue, kWhite, 1, kLineDot)
        .Text(ui::Rect(150, 130, 270, 160), "WAN", kBlue);
    return b.SideGlue().Take();
}

CSymbol* AccessPointSymbol(unsigned id) {
    SymbolBuilder b(id, AccessPoint, "Lobby access point", 400, 400);
    b.Shape(4, {{120, 260}, {280, 320}}, kBlack, kBlue, 3)
        .Shape(1, {{200, 260}, {200, 200}}, kBlack, kBlack, 4);
    for (int r : {40, 80, 120}) {
        // Each box is a square around (200, 200), the top of the mast: r = 40 gives (160, 160) to
        // (240, 240). Starting at 45 with a sweep of 90 centres the arc on 90 degrees, as does 30
        // with 120 in the active state.
        b.Arc({200.0 - r, 200.0 - r}, {200.0 + r, 200.0 + r}, 45, 90, kBlue, 4);
    }
    b.State(kActive)
        .Shape(4, {{120, 260}, {280, 320}}, kBlack, kGreen, 3)
        .Arc({80, 80}, {320, 320}, 30, 120, kGreen, 6);
    return b.SideGlue().Take();
}

CSymbol* StorageSymbol(unsigned id) {
    SymbolBuilder b(id, Storage, "Backup storage", 300, 400);
    // The round parts line up with the body by their boxes: 60 to 120 is centred on its top edge
    // at 90, and 290 to 350 on its bottom edge at 320.
    b.Shape(4, {{60, 90}, {240, 320}}, kBlack, ui::RGB(120, 170, 220), 3)
        .Shape(6, {{60, 60}, {240, 120}}, kBlack, ui::RGB(160, 200, 240), 3)
        .Arc({60, 290}, {240, 350}, 180, 180, kBlack, 3)
        .Arc({60, 170}, {240, 230}, 180, 180, kBlack, 2);
    return b.SideGlue().Take();
}

CSymbol* PrinterSymbol(unsigned id) {
    // The only sample with a type 8 shape and with kLineDashDot.
    SymbolBuilder b(id, Printer, "Floor printer", 400, 300);
    b.Shape(8, {{80, 120}, {320, 120}, {350, 220}, {50, 220}}, kBlack, kWhite, 3)
        .Shape(3, {{120, 60}, {280, 120}}, kBlack, kWhite, 2)
        .Shape(3, {{110, 220}, {290, 270}}, kBlack, kWhite, 2, kLineDashDot)
        .Shape(6, {{300, 140}, {316, 156}}, kGreen, kGreen, 1);
    return b.SideGlue().Take();
}

CSymbol* PhoneSymbol(unsigned id) {
    SymbolBuilder b(id, Phone, "Desk phone", 300, 300);
    // Turn comes last in the chain, so it tilts only the "VoIP" label, by 0.1 radians or about 6
    // degrees.
    b.Shape(9, {{50, 150}, {250, 150}, {230, 260}, {70, 260}}, kBlack, kGrey, 3)
        .Arc({60, 60}, {240, 200}, 0, 180, kBlack, 8)
        .Shape(2, {{100, 190}, {150, 170}, {200, 190}}, kWhite, kWhite, 2, kLineDashDotDot)
        .Text(ui::Rect(110, 200, 200, 230), "VoIP", kWhite, -14)
        .Turn(0.1f);
    return b.SideGlue().Take();
}

CSymbol* LaptopSymbol(unsigned id) {
    SymbolBuilder b(id, Laptop, "Field laptop", 400, 300);
    b.Shape(4, {{100, 60}, {300, 200}}, kBlack, ui::RGB(40, 40, 60), 3)
        .Shape(9, {{70, 200}, {330, 200}, {370, 250}, {30, 250}}, kBlack, kGrey, 3)
        .Shape(1, {{140, 230}, {260, 230}}, kBlack, kBlack, 1, kLineDashDotDotDot);
    return b.SideGlue().Take();
}

CSymbol* HubSymbol(unsigned id) {
    SymbolBuilder b(id, Hub, "Lab hub", 400, 200);
    b.Shape(4, {{40, 60}, {360, 140}}, kBlack, kYellow, 3);
    // Gives five ports, at x = 80, 140, 200, 260 and 320, each 24 wide and spread evenly around
    // the middle of the 400 wide symbol.
    for (int x = 80; x <= 320; x += 60) {
        b.Shape(3, {{double(x - 12), 85}, {double(x + 12), 115}}, kBlack, kWhite, 2);
    }
    return b.SideGlue().Take();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Writes the sample symbol library into FOLDER/SymbolLibrary.xml.",
                         "make_sample_library");
    std::string folder;
    commandLine.add_option("FOLDER", folder, "the library folder, ending in /")->required();
    // Any result other than kRun ends the program with that value as its exit status.
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun) {
        return status;
    }
    CSymbolManager* library = CSymbolManager::Instance();
    library->SetFilePath(folder);
    const QByteArray picture = ScreenPicture();
    // The first argument is the object id and differs for each symbol. All symbols are built
    // before the first one is added.
    CSymbol* symbols[] = {
        RouterSymbol(1, "Core router", kBlue),
        RouterSymbol(2, "Edge router", ui::RGB(0, 140, 140)),
        SwitchSymbol(3, Switch, "Access switch", kBlue),
        SwitchSymbol(4, Multilayer, "Distribution switch", ui::RGB(90, 60, 160)),
        FirewallSymbol(5),
        ServerSymbol(6, "Application server"),
        ServerSymbol(7, "Database server"),
        WorkstationSymbol(8, picture),
        CloudSymbol(9),
        AccessPointSymbol(10),
        StorageSymbol(11),
        PrinterSymbol(12),
        PhoneSymbol(13),
        LaptopSymbol(14),
        HubSymbol(15),
    };
    for (CSymbol* symbol : symbols) {
        // A refused symbol ends the run before Save, so no partly filled library is written.
        if (!library->AddSymbol(symbol, false)) {
            std::fprintf(stderr, "make_sample_library: symbol %u refused\n", symbol->GetObjectID());
            return 1;
        }
    }
    if (!library->Save()) {
        std::fprintf(stderr, "make_sample_library: %s\n", library->GetLastError().c_str());
        return 1;
    }
    // Comes after Save and its error branch, because both still use the library.
    CSymbolManager::Release();
    return 0;
}
