#pragma once

// The texts the desktop host shows where the Android activity opens its dialogs. They are
// built into the program from texts/, so no file has to sit beside the binary.
class DesktopTexts {
public:
    static const char* privacy();
    static const char* agreement();
};
