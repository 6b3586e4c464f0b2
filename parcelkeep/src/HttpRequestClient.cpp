/*
 * Sends a request document to the gateway over HTTP and reads the answer into a response object.
 * Send uses the supplied HttpClient if there is one; otherwise it builds its own from the settings
 * file and the global defaults. The answer then goes through the response's Read, which fills
 * items. Transport failures and unreadable answers become negative statuses on the response, apart
 * from a supplied client's failure, which leaves the response untouched.
 */
#include "parcelkeep/HttpRequestClient.h"

#include "GatewayLog.h"

#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CConf.h>
#include <basalt/CGlobalSet.h>
#include <basalt/HttpClient.h>

namespace {

const char* const kGatewayPath = "/gwsvc/portal.aspx";
const char* const kSettingsFile = "Sketchery.ini";
const char* const kSection = "InternetOption";

struct InternetOption {
    int mode;
    _PROXY proxy;
};

// Called for each Send without a supplied client. Mode falls back to 1, and an empty ProxyPort
// counts as 0.
InternetOption readInternetOption() {
    CConf conf(kSettingsFile);
    InternetOption option;
    option.mode = conf.GetIntValue(kSection, "Mode", 1);
    option.proxy.userName = conf.GetStringValue(kSection, "ProxyUser");
    option.proxy.password = conf.GetStringValue(kSection, "ProxyPwd");
    option.proxy.proxyAddress = conf.GetStringValue(kSection, "ProxyAddress");
    std::string port = conf.GetStringValue(kSection, "ProxyPort");
    option.proxy.proxyPort = port.empty() ? 0 : parcelkeep::leadingInt(port);
    return option;
}

} // namespace

// An empty address or a port of 0 selects the global setting.
HttpRequestClient::HttpRequestClient(ObjectRequest* requestToSend, const std::string& address, int serverPort,
                                     HttpClient* client)
    : request(requestToSend), suppliedClient(client),
      serverAddress(address.empty() ? CGlobalSet::Instance()->GetServerAddress() : address),
      port(serverPort == 0 ? CGlobalSet::Instance()->GetDefaultPort() : serverPort) {}

HttpRequestClient::~HttpRequestClient() = default;

int HttpRequestClient::Send(ObjectResponse* response, std::vector<std::string>& items,
                            std::string& errorText) {
    if (!response || !request)
        return 0;
    std::string answer;
    if (suppliedClient) {
        if (!suppliedClient->Send(request->GetDataHolder(), answer, errorText, false))
            return 0;
    } else {
        InternetOption option = readInternetOption();
        // 0 means not set; the default is stored in the member and so also serves later sends.
        if (timeout == 0)
            timeout = CGlobalSet::Instance()->GetDefaultTimeout();
        HttpClient client(serverAddress, option.proxy, kGatewayPath, false, port, timeout, timeout, timeout,
                          option.mode);
        if (!client.Send(request->GetDataHolder(), answer, errorText, false)) {
            response->SetStatus(-248);
            if (errorText.empty())
                errorText = "The server occured exceptionally.";
            response->SetStatusMsg(errorText);
            parcelkeep::logGateway(errorText);
            return 0;
        }
    }
    response->SetDataHolder(std::move(answer));
    if (!response->Read(items)) {
        errorText = response->GetLastError();
        response->SetStatus(-244);
        response->SetStatusMsg(errorText);
        // Tests for the prefix at position 0. Such an error text may quote the document, so the
        // log gets just its size, while the caller still receives the full text.
        bool loadFailure = errorText.rfind(parcelkeep::kLoadFailure, 0) == 0;
        parcelkeep::logGateway(loadFailure ? parcelkeep::loadFailureLogLine(response->GetDataHolder().size())
                                           : errorText);
        return 0;
    }
    // A readable answer with a negative status also counts as failure, but errorText is not set
    // here; the reason is in the response's status message.
    return response->GetStatus() < 0 ? 0 : 1;
}
