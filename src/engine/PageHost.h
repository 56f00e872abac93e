#pragma once
// In a browser the page is the host: the game's calls to the host reach the page's script, and the
// page calls in through the bridge, which lets through only the pairs the game registered.
// Elsewhere (desktop, tests) nothing happens: the bridge keeps recording its calls as it does.

namespace engine {

class HostBridge;

// Installs the page as the bridge's host activity (a browser only). A call out runs the page's
// Module.onHostCall(method, args) when the page defines it; the page calls in with
// Module.ccall('fi_host_receive', 'number', ['string', 'string', 'string'], [object, method, arg]),
// which answers 1 when a live receiver ran.
void connectPageHost(HostBridge& bridge);

}  // namespace engine
