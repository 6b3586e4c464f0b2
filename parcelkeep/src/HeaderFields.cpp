/*
 * Moves header values between a document's root children and the members that the field tables
 * point to.
 */
#include "HeaderFields.h"

#include "GatewayLog.h"

#include <basalt/CMarkup.h>

namespace parcelkeep {

int ReadHeaderFields(CMarkup* xml, const HeaderFields& fields, ReadFrom from) {
    if (from == ReadFrom::FirstChild) {
        // Without this reset, LastFound keeps the position left by the base read. The search runs
        // forward, so table order must match document order.
        xml->ResetPos();
        if (!xml->FindElem())
            return 0;
    }
    for (const HeaderField& field : fields) {
        if (!xml->FindChildElem(field.element)) {
            // Fields read before the missing one keep their new values.
            if (field.required)
                return 0;
            continue;
        }
        if (auto* text = std::get_if<std::string*>(&field.value))
            **text = xml->GetChildData();
        else
            *std::get<int*>(field.value) = leadingInt(xml->GetChildData());
    }
    return 1;
}

void WriteHeaderFields(CMarkup* xml, const HeaderFields& fields) {
    xml->ResetPos();
    xml->FindElem();
    xml->IntoElem();
    for (const HeaderField& field : fields) {
        if (auto* text = std::get_if<std::string*>(&field.value))
            xml->AddElem(field.element, **text);
        else
            xml->AddElem(field.element, *std::get<int*>(field.value));
    }
    // Makes the root the current element again for whatever is written next.
    xml->OutOfElem();
}

} // namespace parcelkeep
