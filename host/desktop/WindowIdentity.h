#pragma once

struct SDL_Window;

// Names the game to the desktop before SDL's video starts: the window's class (X11's
// WM_CLASS, Wayland's app id) is the desktop entry's name, so the desktop ties the window to
// its launcher and icon, and sound servers list the game by its name. A class the user set
// through SDL's own variables is kept.
void nameGameForDesktop();

// The game's icon on the window (X11's _NET_WM_ICON), for task bars and window switchers
// that do not look it up through the desktop entry.
void setWindowIcon(SDL_Window* window);
