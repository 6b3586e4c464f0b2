#pragma once

#include <ui/CmdUI.h>

#include <functional>
#include <vector>

namespace ui {

// Something that handles command ids: the application, frames, views, documents, dialogs. A class maps
// its handlers in its constructor (MapCommand and friends); routing asks targets in order and the first
// one with a handler wins.
class CommandTarget {
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    // Runs the handler of (id, notification code) along this target's route; false when nobody handles it.
    // Menus, tool bars, key tables and buttons send code 0.
    virtual bool RouteCommand(unsigned id, unsigned code = 0);
    // Runs the update rule of cmdUI.m_nID along the route. True when some target has a rule or a handler
    // (cmdUI is then enabled unless the rule said otherwise); false leaves cmdUI disabled.
    virtual bool RouteUpdate(CmdUI& cmdUI);

    // This target's own handler and rule only (no routing).
    bool HandleCommand(unsigned id, unsigned code);
    bool HandleUpdate(CmdUI& cmdUI);

protected:
    // Maps command id (code 0) to a handler.
    void MapCommand(unsigned id, std::function<void()> handler);
    // Maps ids first..last to one handler, which receives the id.
    void MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
    // Maps a control notification (EN_CHANGE, CBN_SELENDOK, ...) of control id to a handler.
    void MapNotify(unsigned id, unsigned code, std::function<void()> handler);
    // Maps the update rule of id.
    void MapUpdate(unsigned id, std::function<void(CmdUI&)> rule);
    void MapUpdateRange(unsigned first, unsigned last, std::function<void(CmdUI&)> rule);

private:
    struct Handler {
        unsigned first, last, code;
        std::function<void(unsigned)> run;
    };
    struct Rule {
        unsigned first, last;
        std::function<void(CmdUI&)> run;
    };
    std::vector<Handler> handlers;
    std::vector<Rule> rules;
};

} // namespace ui
