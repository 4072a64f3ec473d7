#pragma once

// The end of the story, counted: the last scene of chapter 1 raises the finished-chapter
// count as the win panel would, and the chapter board celebrates the first time it opens
// after that.
class StoryEnd {
public:
    static constexpr const char* kLine = "comm/theend.wav";

    // Chapter 1 is finished: the count is at least 1, saved at once, and the board's
    // celebration is due.
    static void finishChapterOne();
    // Whether the board should celebrate now; true once per finished story.
    static bool takeCelebration();

private:
    static bool celebrationDue_;
};
