package com.quillfen.lumafield.test;

import com.quillfen.lumafield.GZActivity;
import com.tz.sdk.OrloTZUtil;
import java.nio.file.Files;
import java.util.List;

/**
 * Drives the game's host calls on a real JVM: loads the bridge library, makes the game call
 * the host classes on the class path (the full host or the one with methods missing) and
 * checks what arrived, what was reported missing and that no Java exception escaped.
 *
 * Arguments: path of liblumafield_jni.so, path of the test entry library, "full" or "missing".
 */
public final class JniBridgeTest {
    static native void useDataDir(String dir);
    static native void showAd(int code);
    static native boolean exitGame();
    static native void unZip(String path);
    static native boolean showOrHideAd(int code);
    static native boolean showApp(String id);
    static native boolean disableExitDialog(int value);
    static native boolean showCommAgent(int value);
    static native boolean showPrivcyDlg(int value);
    static native int getOpenday();
    static native int getPkgType();
    static native int isShowCommAgent();
    static native boolean callAbsentClass();
    static native void setMusic(boolean on);
    static native void playBackground(String file);
    /** Host and audio trace events since the last call, one JSON object a line. */
    static native String takeEvents();
    /** Engine log lines since the last call, one a line. */
    static native String takeLogs();

    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static void checkCalls(List<String> calls, List<String> expected, String what) {
        check(calls.equals(expected), what + ": " + calls + " expected " + expected);
        calls.clear();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        useDataDir(Files.createTempDirectory("lumafield-jni").toString());
        takeEvents();
        takeLogs();
        try {
            if (args[2].equals("full")) fullHost();
            else missingHost();
            controlSound();
        } catch (Throwable t) {
            // A Java exception left pending by the bridge surfaces here.
            failures++;
            t.printStackTrace();
        }
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void fullHost() {
        showAd(1001);
        checkCalls(GZActivity.calls, List.of("info(1001)"), "showAd reaches GZActivity.info");
        String events = takeEvents();
        check(events.contains("\"method\":\"info\"") && events.contains("\"found\":true")
                && events.contains("\"arg\":1001"), "showAd traced as found: " + events);
        check(takeLogs().contains("CommonUtils::showAd "), "showAd logs");

        check(!exitGame(), "ExitGame with the handler leaves the game running");
        checkCalls(GZActivity.calls, List.of("backButtonClicked()"), "ExitGame asks the host");
        check(takeLogs().contains("jni:此函数存在"), "ExitGame logs that the handler exists");

        String archive = "/sdcard/ünï-😀.zip";
        unZip(archive);
        checkCalls(GZActivity.calls, List.of("unZip(" + archive + ")"),
                "text arguments arrive as the same Java string");

        check(showOrHideAd(1002) && showApp("com.example.app") && disableExitDialog(1)
                && showCommAgent(0) && showPrivcyDlg(1), "every OrloTZUtil void method found");
        checkCalls(OrloTZUtil.calls, List.of("showOrHideAd(1002)", "showApp(com.example.app)",
                "disableExitDialog(1)", "showCommAgent(0)", "showPrivcyDlg(1)"),
                "OrloTZUtil calls with their arguments");

        OrloTZUtil.openDay = 20260101;
        OrloTZUtil.pkgType = 1;
        OrloTZUtil.showAgreement = 0;
        check(getOpenday() == 20260101, "getOpenday answer");
        check(getPkgType() == 1, "getPkgType answer");
        check(isShowCommAgent() == 0, "IsShowCommAgent answer");
        OrloTZUtil.calls.clear();

        check(!callAbsentClass(), "a class the host lacks is a miss");
        check(takeLogs().contains("not found"), "the absent class is logged");
        takeEvents();
    }

    private static void missingHost() {
        showAd(1);
        check(GZActivity.calls.isEmpty(), "info with another signature is not called");
        check(takeLogs().contains("jni-java: payProp method not exist!"), "showAd miss logged");
        check(takeEvents().contains("\"found\":false"), "showAd traced as not found");

        check(exitGame(), "ExitGame without a static handler ends the game");
        check(GZActivity.calls.isEmpty(), "the instance backButtonClicked is not called");
        String logs = takeLogs();
        check(logs.contains("jni:此函数不存在") && logs.contains("jni-java函数执行完毕"),
                "ExitGame logs the missing handler: " + logs);

        unZip("/sdcard/a.zip");
        check(takeLogs().contains("jni-java: unZip method not exist!"), "unZip miss logged");

        check(showOrHideAd(1001), "the one present method is found");
        check(!showApp("com.example.app"), "showApp missing");
        check(!disableExitDialog(1), "disableExitDialog missing");
        check(!showCommAgent(0), "showCommAgent missing");
        logs = takeLogs();
        check(logs.contains("jni-java: showApp method not exist!")
                && logs.contains("jni-java: disableExitDialog method not exist!")
                && logs.contains("jni-java: showCommAgent method not exist!"), "misses logged");

        check(showPrivcyDlg(1), "a host method that throws was still there");
        check(takeLogs().contains("threw"), "the host's exception is logged and cleared");

        OrloTZUtil.openDay = 20260101;
        check(getOpenday() == 0, "getOpenday of another return type reads 0");
        check(getPkgType() == 0, "getPkgType missing reads 0");
        check(isShowCommAgent() == 1, "IsShowCommAgent missing reads 1");
        check(takeLogs().contains("jni-java: IsShowCommAgent method not exist!"),
                "IsShowCommAgent miss logged");
        checkCalls(OrloTZUtil.calls, List.of("showOrHideAd(1001)", "showPrivcyDlg(1)"),
                "only the present methods ran");
        takeEvents();
    }

    private static void controlSound() {
        GZActivity activity = new GZActivity();
        setMusic(true);
        playBackground("snd/home.mp3");
        takeEvents();
        activity.ControlSound(0);
        check(takeEvents().contains("\"op\":\"bg_pause\""), "ControlSound(0) pauses");
        check(takeLogs().contains("GameData::ControlSound  0"), "ControlSound logs its argument");
        activity.ControlSound(1);
        check(takeEvents().contains("\"op\":\"bg_resume\""), "ControlSound(1) resumes with music on");

        activity.ControlSound(0);
        setMusic(false);
        takeEvents();
        activity.ControlSound(1);
        check(!takeEvents().contains("bg_resume"), "ControlSound(1) with music off stays paused");
    }
}
