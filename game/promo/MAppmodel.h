#pragma once

#include <string>
#include <vector>

// One app of the cross-promotion list: where it goes in the panel, what the host is asked
// to show, and its icon's address.
struct MAppmodel {
    int posid = 0;  // tab 2 above 19, slot posid % 20
    std::string packagename;
    std::string iconurl;
};

// What the panel keeps for the whole process: the server's base address and the list of
// the first response that held any app.
class PromoData {
public:
    // The built-in base address is a deployment setting; the desktop host may replace it.
    static const std::string& serverBase();
    static void setServerBase(std::string base);

    static std::vector<MAppmodel>& appList();
    // As a new process starts: the built-in base and an empty list; for tests.
    static void forget();
};
