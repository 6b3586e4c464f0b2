/*
 * Turns the outcomes of a run into one JUnit XML document with a single suite. The document is
 * built in memory by a QXmlStreamWriter and reaches the stream in one write at the end. Each
 * helper closes the elements it opens, so writeFailure nests inside writeCase and writeCase inside
 * the suite.
 */
#include "JUnitReport.h"

#include "CaseOutcome.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <ostream>

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

void writeFailure(const CaseOutcome& outcome, const CaseOutcome::DifferingRouter& router,
                  QXmlStreamWriter& xml) {
    std::string body;
    for (const std::string& line : router.lines)
        body += line + "\n";
    // The count of routes may exceed the lines held: 30 routes with 20 lines end in "... and 10
    // more".
    if (router.routes > router.lines.size())
        body += "... and " + std::to_string(router.routes - router.lines.size()) + " more\n";
    body += "See " + outcome.casePath + "/" + outcome.name + "Summary.txt\n";
    xml.writeStartElement("failure");
    xml.writeAttribute("type", "differs");
    xml.writeAttribute("message", text("router " + router.router + ": " + std::to_string(router.routes) +
                                       " route(s) differ"));
    // The writer escapes characters such as < and &, so route text cannot break the markup.
    xml.writeCharacters(text(body));
    xml.writeEndElement();
}

void writeCase(const CaseOutcome& outcome, QXmlStreamWriter& xml) {
    xml.writeStartElement("testcase");
    xml.writeAttribute("classname", text(outcome.group));
    xml.writeAttribute("name", text(outcome.name));
    for (const CaseOutcome::DifferingRouter& router : outcome.differingRouters)
        writeFailure(outcome, router, xml);
    if (outcome.verdict() == CaseOutcome::Verdict::NotCompared) {
        xml.writeStartElement("error");
        xml.writeAttribute("type", "notCompared");
        xml.writeAttribute("message", text("not compared: " + outcome.notComparedReason()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

void WriteJUnitReport(const std::vector<CaseOutcome>& outcomes, const std::string& suiteName,
                      std::ostream& out) {
    // Counted before any case is written, because the suite's attributes must follow its start
    // element directly, ahead of the nested test cases.
    const VerdictCounts counts = CountVerdicts(outcomes);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("testsuites");
    xml.writeStartElement("testsuite");
    xml.writeAttribute("name", text(suiteName));
    xml.writeAttribute("tests", QString::number(outcomes.size()));
    xml.writeAttribute("failures", QString::number(counts.differ));
    xml.writeAttribute("errors", QString::number(counts.notCompared));
    for (const CaseOutcome& outcome : outcomes)
        writeCase(outcome, xml);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    out.write(bytes.constData(), bytes.size());
}
