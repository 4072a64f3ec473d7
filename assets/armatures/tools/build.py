#!/usr/bin/env python3
"""Writes every figure's rig.json and parts/*.svg under assets/armatures/<Name>/.

usage: build.py [FIGURE_MODULE ...]   (default: all of them)
The outputs are committed; rerun after editing a fig_*.py and review the diff.
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

FIGURES = ["fig_trex", "fig_helonga", "fig_maiasaurusa", "fig_boy", "fig_sun", "fig_mushroom",
           "fig_fox", "fig_lihua", "fig_giraffea", "fig_wrabbita"]


def main(names):
    for mod_name in names or FIGURES:
        mod = importlib.import_module(mod_name)
        figs = mod.build()
        for fig in figs if isinstance(figs, list) else [figs]:
            out = os.path.join(os.path.dirname(HERE), fig.name)
            fig.write(out)
            print(f"{fig.name}: {len(fig.bones)} bones, {len(fig.anims)} animations -> {out}")


if __name__ == "__main__":
    main(sys.argv[1:])
