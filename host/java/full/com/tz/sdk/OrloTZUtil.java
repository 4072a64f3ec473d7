package com.tz.sdk;

import java.util.ArrayList;
import java.util.List;

/** The SDK helper the game calls, as a test host: records calls and answers from its fields. */
public class OrloTZUtil {
    public static final List<String> calls = new ArrayList<>();
    public static int openDay = 0;
    public static int pkgType = 0;
    public static int showAgreement = 1;

    public static void showOrHideAd(int code) {
        calls.add("showOrHideAd(" + code + ")");
    }

    public static void showApp(String id) {
        calls.add("showApp(" + id + ")");
    }

    public static void disableExitDialog(int value) {
        calls.add("disableExitDialog(" + value + ")");
    }

    public static int getOpenday() {
        calls.add("getOpenday()");
        return openDay;
    }

    public static int getPkgType() {
        calls.add("getPkgType()");
        return pkgType;
    }

    public static int IsShowCommAgent() {
        calls.add("IsShowCommAgent()");
        return showAgreement;
    }

    public static void showCommAgent(int value) {
        calls.add("showCommAgent(" + value + ")");
    }

    public static void showPrivcyDlg(int value) {
        calls.add("showPrivcyDlg(" + value + ")");
    }
}
