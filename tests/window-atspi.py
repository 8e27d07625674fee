#!/usr/bin/python3
"""Uses the running window as a screen reader does, through the
accessibility bus: finds every control by role and name, sets the box's
text, presses 変換 through its action, reads both views through the Text
interface and holds them against exprtree-cli; for an invalid character
reads the alert's message and presses its OK; opens the picture window
from the listing's menu by keys, finds it and its picture named and
focused, chooses the root and the next node by → and saves the picture from its own menu,
opened by Shift+F10; opens the stepper window from the listing's menu by
keys, goes to the last step by End and reads its sentence and its views
against exprtree-cli; then presses 終了.

    window-atspi.py EXPRTREE_CLI PID
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

CLI = sys.argv[1]
PID = int(sys.argv[2])


def fail(message):
    sys.exit(f"window-atspi: {message}")


def wait_for(what, find, seconds=20):
    """find's first true answer, asked again until the time is up."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under a search
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail(f"waited in vain for {what}")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def find(root, role, name=None):
    """The first node below root of that role, and of that name if given."""
    for node in descendants(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail(f"{node.getRoleName()} {node.name!r} has no Press action")


def key(keysym):
    """A press and release of the key, as the keyboard gives it."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def shifted(keysym):
    """The key pressed with Shift held, as the keyboard gives it."""
    pyatspi.Registry.generateKeyboardEvent(SHIFT_MASK, None, pyatspi.KEY_LOCKMODIFIERS)
    key(keysym)
    pyatspi.Registry.generateKeyboardEvent(SHIFT_MASK, None, pyatspi.KEY_UNLOCKMODIFIERS)


MENU_KEY = 0xFF67
UP = 0xFF52
DOWN = 0xFF54
RIGHT = 0xFF53
RETURN = 0xFF0D
END = 0xFF57
ESCAPE = 0xFF1B
F10 = 0xFFC7
SHIFT_MASK = 1


def choose_in_listing_menu(listing, ups):
    """A click into the listing, the Menu key, Up as many times as given
    from the menu's end, and Return."""
    # The views take the focus by a click, as a user gives it; with no
    # window manager, the keys then go to the window under the pointer.
    # A window closed just before may still stand over the listing on the
    # display when the bus already says it is gone, and takes the click
    # then: the click is given again until the listing has the focus, a
    # second apart so that two are never one double click.
    extents = listing.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    clicked = [0.0]

    def focused_after_click():
        if listing.getState().contains(pyatspi.STATE_FOCUSED):
            return True
        if time.monotonic() - clicked[0] >= 1.0:
            pyatspi.Registry.generateMouseEvent(extents.x + 20, extents.y + 10, "b1c")
            clicked[0] = time.monotonic()
        return False

    wait_for("the listing to take the focus", focused_after_click)
    # Qt keeps its popup menus out of the accessibility tree: the entry is
    # reached blind, as a user who knows it would. The keys reach the
    # window in order, and Qt hands those after the Menu key to the menu it
    # opened.
    key(MENU_KEY)
    for _ in range(ups):
        key(UP)
    key(RETURN)


def open_picture_by_keys(app, frame, listing, text):
    """The listing's menu by keys, Up twice past its last entry, which
    shows the steps, and Return: the picture window, named after the text,
    with the picture named and described."""
    choose_in_listing_menu(listing, 2)
    title = f"図 - {text}"
    window = wait_for(f"the window {title}", lambda: find(app, "frame", title))
    picture = wait_for("the picture 図", lambda: find(window, "image", "図"))
    if picture.description != "節点は 16 個、根は節点 2":
        fail(f"the picture is described as {picture.description!r}")
    parent = picture.parent
    if (parent.getRoleName(), parent.name) != ("frame", title) or find(window, "filler"):
        fail(f"the picture stands in {parent.getRoleName()} {parent.name!r}"
             " or beside a filler")
    wait_for("the picture to take the focus",
             lambda: picture.getState().contains(pyatspi.STATE_FOCUSED))
    print(f"the Menu key in the listing, Up twice and Return opened {title!r}; "
          f"its picture, straight in the frame, is named 図, described "
          f"{picture.description!r} and has the focus")


def choose_and_save_by_keys(app, listing, text):
    """With no node chosen, → chooses the root, node 2 of the default
    text, and → again the next node, each putting the listing's caret on
    its line; Shift+F10, Down to the menu's first entry and Return ask for
    a file, whose name is typed into the dialog's focused box; Return
    writes the picture's SVG, the companion's document."""
    lines = text_of(listing).split("\n")
    for node in (2, 3):
        key(RIGHT)
        offset = sum(len(line) + 1 for line in lines[:node])
        wait_for(f"→ to choose node {node}, the listing's line {node}",
                 lambda: listing.queryText().caretOffset == offset)
    print("→ in the picture chose the root, → again the next node, and the listing's "
          "caret followed to their lines")
    # The menu and the dialog it opens are reached blind, as above.
    shifted(F10)
    key(DOWN)
    key(RETURN)
    dialog = wait_for("the save dialog", lambda: find(app, "dialog"))
    name = wait_for("the dialog's focused name box", lambda: next(
        (node for node in descendants(dialog) if node.getRoleName() == "text"
         and node.getState().contains(pyatspi.STATE_FOCUSED)), None))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "picture.svg")
        name.queryEditableText().setTextContents(path)
        key(RETURN)
        wait_for(f"{path} to be written", lambda: os.path.exists(path))
        wait_for("the dialog to close", lambda: find(app, "dialog") is None)
        expected = subprocess.run([CLI, "--format=svg", "--", text], capture_output=True,
                                  check=True).stdout
        with open(path, "rb") as saved:
            if saved.read() != expected:
                fail(f"{path} is not the companion's SVG of {text}")
    print("Shift+F10 in the picture, Down and Return asked for a file; the name typed "
          "and Return wrote the companion's SVG")


def point_into(window):
    """The pointer moved to the middle of the window, which the keys then
    go to."""
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 2,
                                        extents.y + extents.height // 2, "abs")


def cli_narration_end(text):
    """What the stepper says at the last step of text, as exprtree-cli
    narrates it: the last step's sentence, then how the run ended."""
    out = subprocess.run([CLI, "--format=narration", "--", text], capture_output=True,
                         check=True).stdout.decode()
    lines = [line for line in out.split("\n")[1:] if line.strip()]
    return lines[-2].split(" ", 1)[1] + "\n" + lines[-1].strip()


def step_to_the_end_by_keys(app, listing, text):
    """The listing's menu by keys, Up to its last entry and Return: the
    stepper window, named after the text, at 次へ; End goes to the last
    step, whose sentence a reader is told and whose views are the
    companion's. The picture window is closed first by Esc, so that the
    click reaches the listing under it."""
    picture = find(app, "frame", f"図 - {text}")
    point_into(picture)
    key(ESCAPE)
    wait_for("the picture window to close",
             lambda: not picture.getState().contains(pyatspi.STATE_SHOWING))
    choose_in_listing_menu(listing, 1)
    title = f"手順 - {text}"
    window = wait_for(f"the window {title}", lambda: find(app, "frame", title))
    forward = wait_for("the button 次へ", lambda: find(window, "push button", "次へ"))
    wait_for("次へ to take the focus",
             lambda: forward.getState().contains(pyatspi.STATE_FOCUSED))
    point_into(window)
    key(END)
    said = cli_narration_end(text)
    wait_for(f"the sentence {said!r}", lambda: find(window, "label", said))
    expected = cli_views(text)
    views = (find(window, "text", "内部表現"), find(window, "text", "木構造"))
    wait_for("the stepper's views at the last step",
             lambda: (text_of(views[0]), text_of(views[1])) == expected)
    print(f"the Menu key in the listing, Up and Return opened {title!r} at 次へ; End "
          f"told {said!r}, and its views read as exprtree-cli prints them")


def cli_views(text):
    """The listing and the tree exprtree-cli prints for text."""
    out = subprocess.run([CLI, "--", text], capture_output=True, check=False).stdout.decode()
    lines = out.split("\n")[:-2]
    split = lines.index("Route")
    return "\n".join(lines[:split]), "\n".join(lines[split:])


def main():
    app = wait_for("the application on the accessibility bus", application)
    frame = wait_for("the frame FormMain", lambda: find(app, "frame", "FormMain"))
    box = wait_for("the box 数式", lambda: find(frame, "text", "数式"))
    convert = find(frame, "push button", "変換")
    close = find(frame, "push button", "終了")
    listing = find(frame, "text", "内部表現")
    tree = find(frame, "text", "木構造")
    for name, node in (("変換", convert), ("終了", close), ("内部表現", listing), ("木構造", tree)):
        if node is None:
            fail(f"no control named {name}")
    print("found the frame, the box, both buttons and both views by role and name")

    for text in ("1-2*3", "12+3^5^(-1/2)*(67-8+912)"):
        box.queryEditableText().setTextContents(text)
        press(convert)
        expected = cli_views(text)
        wait_for(f"the views of {text}", lambda: (text_of(listing), text_of(tree)) == expected)
        print(f"{text}: both views read through the Text interface as exprtree-cli prints them")

    open_picture_by_keys(app, frame, listing, "12+3^5^(-1/2)*(67-8+912)")
    choose_and_save_by_keys(app, listing, "12+3^5^(-1/2)*(67-8+912)")
    step_to_the_end_by_keys(app, listing, "12+3^5^(-1/2)*(67-8+912)")

    box.queryEditableText().setTextContents("1+")
    press(convert)
    alert = wait_for("the alert", lambda: find(app, "alert"))
    message = wait_for("the alert's message",
                       lambda: find(alert, "label", "3文字目が不適当です"))
    said = (alert.name, message.name)
    press(find(alert, "push button", "OK"))
    wait_for("the alert to close", lambda: find(app, "alert") is None)
    expected = cli_views("1+")
    wait_for("the views of 1+", lambda: (text_of(listing), text_of(tree)) == expected)
    print(f"1+: the alert {said[0]!r} said {said[1]!r}, OK closed it,"
          " the views show what was built")

    press(close)
    wait_for("the program to end", lambda: not os.path.exists(f"/proc/{PID}"))
    print("終了 ended the program")


main()
