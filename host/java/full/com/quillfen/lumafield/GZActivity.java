package com.quillfen.lumafield;

import java.util.ArrayList;
import java.util.List;

/** The activity's side of the bridge, as a test host: every call the game makes is recorded. */
public class GZActivity {
    public static final List<String> calls = new ArrayList<>();

    public static void info(int code) {
        calls.add("info(" + code + ")");
    }

    public static void backButtonClicked() {
        calls.add("backButtonClicked()");
    }

    public static void unZip(String path) {
        calls.add("unZip(" + path + ")");
    }

    /** The game's sound entry: the activity pauses (0) and resumes (1) the background sound. */
    public native void ControlSound(int on);
}
