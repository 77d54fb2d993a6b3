#!/usr/bin/env python3
"""Writes the web editor as one HTML file: the web page's shell with the editor page's styles
and scripts (those resource/editor_top.html loads, in its order), after what fills the gaps of
some browsers and the WebAssembly module's script (the module inlined in it), then the web
page's own script and style, all inline."""

import argparse
import base64
import json
import pathlib
import re
import xml.etree.ElementTree as ElementTree

# The editor page's appearance placeholders, filled with the desktop's defaults; the Options
# the user keeps in the browser apply over them at run time.
DEFAULTS = {
    "<!--BACKGROUNDCOLOR-->": "rgb(255, 255, 255)",
    "<!--TEXTCOLOR-->": "rgb(0, 0, 0)",
    "<!--FONTNAME-->": "nesf, tahoma, arial",
    "<!--FONTSIZE-->": "12 px",
}


def inline_script(text):
    # Nothing in a script may end the element that holds it.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.I) + "\n</script>"


def editor_page_parts(top_path):
    top = top_path.read_text(encoding="utf-8")
    styles = re.findall(r"<style>(.*?)</style>", top, flags=re.S)
    scripts = []
    for source in re.findall(r'<script\s+src="([^"]+)"', top):
        scripts.append((top_path.parent / pathlib.Path(source).name).read_text(encoding="utf-8"))
    return styles, scripts


# The languages whose interface is laid out right to left.
RIGHT_TO_LEFT = {"fa"}


def page_texts(ts_paths):
    """The editor page's own texts (the EditorPage messages) of each translation, by language."""
    tables = {}
    for path in ts_paths:
        root = ElementTree.parse(path).getroot()
        language = root.get("language", "").split("_")[0]
        for context in root.iter("context"):
            if context.findtext("name") != "EditorPage":
                continue
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is not None and translation.get("type") != "unfinished":
                    tables.setdefault(language, {})[message.findtext("source")] = translation.text
    return tables


def page_texts_script(tables):
    # Chosen by the browser's first language before the page's scripts run, as the desktop
    # program hands the page the texts of its interface language.
    return (
        "(function () {\n"
        "  var tables = " + json.dumps(tables, ensure_ascii=False, sort_keys=True) + ";\n"
        "  var rightToLeft = " + json.dumps(sorted(RIGHT_TO_LEFT)) + ";\n"
        "  var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';\n"
        "  var language = first.toLowerCase().split(/[-_]/)[0];\n"
        "  if (!tables[language]) return;\n"
        "  window.KVD_PAGE_TEXTS = tables[language];\n"
        "  window.KVD_PAGE_DIRECTION = rightToLeft.indexOf(language) >= 0 ? 'rtl' : 'ltr';\n"
        "})();"
    )


def fill(text):
    for placeholder, value in DEFAULTS.items():
        text = text.replace(placeholder, value)
    return text


def main():
    parser = argparse.ArgumentParser()
    for name in ("editor-top", "shell", "style", "gaps", "script", "module", "version", "output"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--translation", action="append", default=[])
    args = parser.parse_args()

    styles, scripts = editor_page_parts(pathlib.Path(args.editor_top))
    shell = pathlib.Path(args.shell).read_text(encoding="utf-8")
    style = "\n".join(fill(s) for s in styles) + "\n" + pathlib.Path(args.style).read_text(encoding="utf-8")
    body_scripts = [
        pathlib.Path(args.gaps).read_text(encoding="utf-8"),
        pathlib.Path(args.module).read_text(encoding="utf-8"),
        page_texts_script(page_texts(args.translation)),
    ] + scripts + [
        pathlib.Path(args.script).read_text(encoding="utf-8")
    ]
    # The keyboard picture, where the resources hold one, for Help > Keyboard.
    keyboard = pathlib.Path(args.editor_top).parent / "keyboard_layout.svg"
    picture = keyboard.read_text(encoding="utf-8") if keyboard.exists() else ""
    picture = re.sub(r"<\?xml[^>]*>", "", picture)
    # The toolbar's icons, the desktop's own, as data the page holds.
    icons = pathlib.Path(args.editor_top).parent / "icons"

    def icon(match):
        data = base64.b64encode((icons / (match.group(1) + ".png")).read_bytes()).decode("ascii")
        return '<img alt="" width="16" height="16" src="data:image/png;base64,' + data + '">'

    shell = re.sub(r"<!--ICON:([a-z]+)-->", icon, shell)
    page = (
        shell.replace("<!--KEYBOARD-->", picture)
        .replace("<!--STYLE-->", "<style>\n" + style + "</style>")
        .replace("<!--FONTSIZE-->", DEFAULTS["<!--FONTSIZE-->"])
        .replace("<!--VERSION-->", args.version)
        .replace("<!--SCRIPTS-->", "\n".join(inline_script(s) for s in body_scripts))
    )
    pathlib.Path(args.output).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
