package com.quillfen.lumafield;

import java.util.ArrayList;
import java.util.List;

/**
 * An older activity: no back-button handler, no unZip, and "info" with another signature, so
 * the game must treat all three as absent.
 */
public class GZActivity {
    public static final List<String> calls = new ArrayList<>();

    public static void info(String code) {
        calls.add("info(" + code + ")");
    }

    /** An instance method of the right name and signature is still not the static the game calls. */
    public void backButtonClicked() {
        calls.add("backButtonClicked()");
    }

    public native void ControlSound(int on);
}
