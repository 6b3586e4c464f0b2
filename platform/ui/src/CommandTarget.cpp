/*
 * Keeps command handlers and update rules as id ranges and runs the first that matches. New
 * entries go to the front of their list, so a later mapping wins over an earlier one for the ids
 * they share. The routing methods here ask just this target; a subclass such as ControlBar
 * overrides them to pass on what it doesn't handle.
 */
#include "ui/CommandTarget.h"

namespace ui {

bool CommandTarget::RouteCommand(unsigned id, unsigned code) {
    return HandleCommand(id, code);
}

bool CommandTarget::RouteUpdate(CmdUI& cmdUI) {
    return HandleUpdate(cmdUI);
}

bool CommandTarget::HandleCommand(unsigned id, unsigned code) {
    for (auto& h : handlers) {
        if (id >= h.first && id <= h.last && code == h.code) {
            auto run = h.run; // the handler may remap this target
            run(id);
            return true;
        }
    }
    return false;
}

bool CommandTarget::HandleUpdate(CmdUI& cmdUI) {
    for (auto& r : rules) {
        if (cmdUI.m_nID >= r.first && cmdUI.m_nID <= r.last) {
            // Enabled is set before the rule runs, so a rule only has to act when it wants the
            // command disabled.
            cmdUI.enabled = true;
            r.run(cmdUI);
            return true;
        }
    }
    for (auto& h : handlers) {
        // Without a rule, having a command handler is enough to enable the id; handlers for other
        // notification codes don't count.
        if (cmdUI.m_nID >= h.first && cmdUI.m_nID <= h.last && h.code == 0) {
            cmdUI.enabled = true;
            return true;
        }
    }
    return false;
}

void CommandTarget::MapCommand(unsigned id, std::function<void()> handler) {
    handlers.insert(handlers.begin(), {id, id, 0, [h = std::move(handler)](unsigned) { h(); }});
}

void CommandTarget::MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler) {
    handlers.insert(handlers.begin(), {first, last, 0, std::move(handler)});
}

void CommandTarget::MapNotify(unsigned id, unsigned code, std::function<void()> handler) {
    handlers.insert(handlers.begin(), {id, id, code, [h = std::move(handler)](unsigned) { h(); }});
}

void CommandTarget::MapUpdate(unsigned id, std::function<void(CmdUI&)> rule) {
    rules.insert(rules.begin(), {id, id, std::move(rule)});
}

void CommandTarget::MapUpdateRange(unsigned first, unsigned last, std::function<void(CmdUI&)> rule) {
    rules.insert(rules.begin(), {first, last, std::move(rule)});
}

} // namespace ui
