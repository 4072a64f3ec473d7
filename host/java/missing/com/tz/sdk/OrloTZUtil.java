package com.tz.sdk;

import java.util.ArrayList;
import java.util.List;

/**
 * An SDK helper that lacks most methods: only showOrHideAd exists as the game calls it;
 * getOpenday returns a long, and the answer fields stay for the test driver.
 */
public class OrloTZUtil {
    public static final List<String> calls = new ArrayList<>();
    public static int openDay = 0;
    public static int pkgType = 0;
    public static int showAgreement = 1;

    public static void showOrHideAd(int code) {
        calls.add("showOrHideAd(" + code + ")");
    }

    public static long getOpenday() {
        calls.add("getOpenday()");
        return openDay;
    }

    /** Throws, to show that a host method failing inside leaves nothing pending. */
    public static void showPrivcyDlg(int value) {
        calls.add("showPrivcyDlg(" + value + ")");
        throw new IllegalStateException("no privacy text in this build");
    }
}
