/*
 * Constructs a session, keeping the agent name and StartCurl's result.
 */
#include "inet/Session.h"

#include "CurlGlobal.h"

namespace inet {

Session::Session(std::string agentName) : agent(std::move(agentName)), open(StartCurl()) {}

} // namespace inet
