#pragma once

#include <string>

namespace ui {

class ComboBox;
class Dialog;

// Moves values between a dialog's fields and its controls. With m_bSaveAndValidate the controls are read
// into the fields and checked; the first failed read or check shows the standard prompt, puts the focus
// on that control and makes every later call of the same exchange do nothing (Failed() is then true).
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : dlg(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Text of control id (edit, combo box, static).
    void Text(int id, std::string& value);
    // An integer in control id; a text that is no integer gives "Please enter an integer.".
    void Text(int id, int& value);
    // Selected row of a combo box (-1 none).
    void CBIndex(int id, int& index);
    // Binds a combo box handle to control id (both directions do the same).
    void Control(int id, ComboBox& box);

    // Checks after a save: a text longer than max gives "Please enter no more than N characters.";
    // an integer outside min..max gives "Please enter an integer between MIN and MAX.".
    void MaxChars(const std::string& value, int max);
    void MinMaxInt(int value, int min, int max);

    // Shows nothing more; stops the exchange (for a dialog's own checks).
    void Fail();
    bool Failed() const { return failed; }

private:
    void failWith(const std::string& prompt);

    Dialog& dlg;
    int lastId = 0;
    bool failed = false;

public:
    const bool m_bSaveAndValidate;
};

} // namespace ui
