#!/usr/bin/env python3
"""Writes the game's levels and archetypes into Resources/Config in the level serializer's format.

Every block lists all of its component's saved members, grouped by kind (whole numbers, floats, switches,
texts, 2-, 3- and 4-vectors) and, inside a kind, last registered first, as the engine writes them. Object
keys are the object's name followed by its id in base 2. Run from the repository root:

    python3 tools/make-levels.py
"""

import json
import os
import re
import struct
import sys

CONFIG = os.path.join("Resources", "Config")
SCRIPTS = os.path.join("Resources", "Scripts", "Components")
PROPERTY = re.compile(r"--\[\[ PROPERTY\((\w+)\) \]\]--\s*\n\s*(\w+)\s*=\s*(.+)")


def single(value):
    """A number as the engine stores it: rounded to single precision."""
    return struct.unpack("f", struct.pack("f", value))[0]


def script_properties(script):
    """The declared properties of a component script, in declaration order: [(name, type, default)]."""
    with open(os.path.join(SCRIPTS, script + ".lua"), encoding="utf-8") as source:
        text = source.read()
    properties = []
    for kind, name, value in PROPERTY.findall(text):
        value = value.strip()
        if value.startswith('"'):
            value = json.loads(value)
        elif value in ("true", "false"):
            value = value == "true"
        else:
            value = float(value)
        properties.append((name, kind, value))
    return properties


def script_block(script, overrides):
    block = {}
    for name, kind, default in script_properties(script):
        value = overrides.get(name, default)
        if isinstance(value, float):
            value = single(value)
        block[name] = {"Type": kind, "Data": value}
    unknown = set(overrides) - set(block)
    if unknown:
        sys.exit(f"{script} declares no property {sorted(unknown)}")
    return block


def v2(x, y):
    return {"x": float(x), "y": float(y)}


def v3(x, y, z):
    return {"x": float(x), "y": float(y), "z": float(z)}


def v4(x, y, z, w):
    return {"x": float(x), "y": float(y), "z": float(z), "w": float(w)}


# Per component: (member, default) in the order the serializer writes them.
MEMBERS = {
    "Transform": [("rotation_", 0.0), ("scale_", v2(1, 1)), ("translation_", v3(0, 0, 0))],
    "Sprite": [("framesY", 1.0), ("framesX", 1.0), ("mirrorX", False), ("shaderFile_", "minimal"),
               ("textureFileName_", ""), ("color", v4(1, 1, 1, 1))],
    "SoundEmitter": [],
    "ButtonComponent": [("closesGame_", False), ("loadsDemo_", False), ("loadsMainMenu_", False),
                        ("offFile_", ""), ("downFile_", ""), ("outFile_", ""), ("overFile_", "")],
    "SpriteText": [("centerAlignment_", False), ("fontFace_", "CALIST.TTF"), ("Text", "DEFAULT TEXT"),
                   ("Color", v4(1, 1, 1, 1))],
    "RigidBody": [("static_", False), ("hasGravity_", True)],
    "BoxColliderComp": [("material_type", 1.0), ("GrappleCenters", False), ("Grapplable", False),
                        ("Ghost", False), ("collider_scale_", v2(1, 1)), ("offset_from_obj", v3(0, 0, 0))],
    "GrappleComponent": [("MaxRopeLength", 0.0)],
    "TriggerComponent": [("SoundVarValue3", 0.0), ("SoundVarValue2", 0.0), ("SoundVarValue1", 0.0),
                         ("DoUpdateSound", False), ("DoStopAllSounds", False), ("DoStopSound", False),
                         ("DoPlaySound", False), ("DoSetVar3", False), ("DoSetVar2", False), ("DoSetVar1", False),
                         ("UpdateEvent", ""), ("StopEvent", ""), ("PlayEvent", ""), ("SoundVar3", ""),
                         ("SoundVar2", ""), ("SoundVar1", "")],
    "KillBox": [],
    "LuaComponent": [],
    "WindRegion": [("ReleaseGrapple", False), ("OnlyPlayer", False), ("windMaxSpeed_", v3(0, 0, 0)),
                   ("windVelocity_", v3(0, 0, 0))],
    "Projectile": [("holdTime_", 0.0), ("chargeTime_", 0.0), ("fireDelay_", 1.0), ("speed_", 100.0),
                   ("alwaysFire_", False), ("continuousFire_", False), ("archetype_", ""),
                   ("projEndRange_", v2(0, 0)), ("projStartRange_", v2(0, 0)), ("end_", v3(0, 0, 0)),
                   ("start_", v3(0, 0, 0))],
    "DropTrigger": [("dropDelay_", 0.0), ("archetype_", ""), ("platformScale_", v2(0, 0)),
                    ("platformPos_", v3(0, 0, 0))],
    "SettingsScreenManager": [],
    "CreditsSpawner": [("ScrollSpeed", 10.0), ("nameSize", 30.0), ("gameNameSize", 40.0), ("titleSize", 20.0),
                       ("startPosition", v3(0, 0, 0))],
}

# The component list's order, in which an object's blocks are written.
ORDER = ["Transform", "Sprite", "SoundEmitter", "ButtonComponent", "SpriteText", "RigidBody", "BoxColliderComp",
         "GrappleComponent", "TriggerComponent", "KillBox", "WindRegion", "LuaComponent", "Projectile", "DropTrigger",
         "SettingsScreenManager", "CreditsSpawner"]


def stored(value):
    """Every number of a block as the engine holds it: members and properties are single precision."""
    if isinstance(value, dict):
        return {key: stored(item) for key, item in value.items()}
    if isinstance(value, float):
        return single(value)
    return value


class Level:
    # The main camera sees depths from 0.1 to 100.1 (nearer at greater depth): level objects stand at 10
    # and above, the backgrounds in front of 0.1.
    def __init__(self, name, depth=10.0):
        self.name = name
        self.depth = depth
        self.objects = []

    def add(self, name, position, scale=(1, 1), scripts=None, **components):
        """An object at `position`, whose depth counts from the level's base depth."""
        x, y, z = position
        blocks = {"Transform": {"translation_": v3(x, y, z + self.depth), "scale_": v2(*scale)}}
        blocks.update(components)
        if scripts:
            blocks["LuaComponent"] = {}
        entry = {"~~Name": name}
        for component in ORDER:
            if component not in blocks:
                continue
            values = blocks[component]
            unknown = set(values) - {member for member, _ in MEMBERS[component]}
            if unknown:
                sys.exit(f"{self.name}/{name}: {component} has no member {sorted(unknown)}")
            entry[component] = {member: values.get(member, default) for member, default in MEMBERS[component]}
        if scripts:
            entry["~~Lua Components"] = {script: script_block(script, overrides)
                                         for script, overrides in scripts.items()}
        entry = stored(entry)
        self.objects.append(entry)
        return entry

    def text(self, first_id):
        root = {"~~Space": self.name}
        for offset, entry in enumerate(self.objects):
            root[entry["~~Name"] + format(first_id + offset, "b")] = entry
        return json.dumps(root, indent=4)


def sprite(texture, alpha=1.0, **more):
    block = {"textureFileName_": texture, "color": v4(1, 1, 1, alpha)}
    block.update(more)
    return block


def solid(grapplable=False):
    return {"RigidBody": {"static_": True, "hasGravity_": False},
            "BoxColliderComp": {"Grapplable": grapplable}}


def ghost(grapplable=False):
    return {"BoxColliderComp": {"Ghost": True, "Grapplable": grapplable}}


def text(value, size_color=v4(1, 1, 1, 1)):
    return {"Text": value, "centerAlignment_": True, "Color": size_color}


# The menus' label colour, a dark brown. Colours are sums of powers of two, which the engine stores exactly.
LABEL = v4(0.171875, 0.140625, 0.125, 1)


def add_label(level, name, position, value, color=LABEL, size=12):
    """A text object of its own in front of `position`, `size` world units tall (a text is as tall as its
    object's scale), smaller than the button it labels. The baseline sits a little below the centre so that
    the letters are centred on it. Sizes are binary fractions, which the level writer stores exactly."""
    x, y, z = position
    level.add(name + " Label", (x, y - 0.1875 * size, z + 1), (size, size), SpriteText=text(value, color))


def menu_button(level, name, y, label, **action):
    level.add(name, (0, y, 1), (60, 16),
              Sprite=sprite("UI_MenuButton_01.png"), SoundEmitter={},
              ButtonComponent=dict(offFile_="UI_MenuButton_01.png", overFile_="UI_MenuButton_01_Down.png",
                                   downFile_="UI_MenuButton_01_Down.png", outFile_="UI_MenuButton_01.png",
                                   **action))
    add_label(level, name, (0, y, 1), label)


def main_menu():
    level = Level("Main Menu")
    level.add("MenuBackground", (0, 0, -9), (360, 200), Sprite=sprite("UI_MainMenu.png"), SoundEmitter={},
              scripts={"LevelMusic": {"Music": "MainMusic"}})
    level.add("Title", (0, 60, 1), (32, 32), SpriteText=text("Idrazel", v4(0.8125, 0.7109375, 0.234375, 1)))
    menu_button(level, "PlayButton", 20, "Play", loadsDemo_=True)
    level.add("SettingsButton", (0, -2, 1), (60, 16), Sprite=sprite("UI_MenuButton_01.png"), SoundEmitter={},
              scripts={"AdvancedButton": {"ButtonText": "Settings", "Argument": "Settings"}})
    add_label(level, "SettingsButton", (0, -2, 1), "Settings")
    level.add("CreditsButton", (0, -24, 1), (60, 16), Sprite=sprite("UI_MenuButton_01.png"), SoundEmitter={},
              scripts={"AdvancedButton": {"ButtonText": "Credits", "Argument": "Credits"}})
    add_label(level, "CreditsButton", (0, -24, 1), "Credits")
    menu_button(level, "QuitButton", -46, "Quit", closesGame_=True)
    return level


def green_hill_zone():
    level = Level("Green Hill Zone")
    level.add("Sky", (300, 40, -9), (1400, 400), Sprite=sprite("GHZ_Sky.png"))
    level.add("Idrazel", (-60, 0, 0), (8, 12), Sprite=sprite("GHZ_Player.png"), SoundEmitter={},
              RigidBody={"static_": False, "hasGravity_": True}, BoxColliderComp={},
              GrappleComponent={"MaxRopeLength": 140.0},
              scripts={"PlayerController": {}})
    # Ground: a start field, a gap with a kill pit, a middle field, a gap under the hook targets, the goal.
    level.add("Ground", (-40, -30, 0), (160, 20), Sprite=sprite("GHZ_Ground.png"), **solid())
    level.add("KillPit", (80, -70, 0), (80, 20), Sprite=sprite("GHZ_Spikes.png"), KillBox={}, **ghost())
    level.add("Ground", (200, -30, 0), (160, 20), Sprite=sprite("GHZ_Ground.png"), **solid())
    level.add("Checkpoint", (200, -10, 0.5), (6, 20), Sprite=sprite("GHZ_Flag.png"),
              **ghost())
    # The platform stands on the trigger's box (its position is relative to the box's centre, its depth twice
    # the given one): a stepping stone over the first pit that falls half a second after the player touches it.
    level.add("DropPlatform", (80, -5, 0), (30, 6), Sprite=sprite("GHZ_Platform.png"),
              DropTrigger={"dropDelay_": 0.5, "archetype_": "FallingPlatform", "platformScale_": v2(30, 6),
                           "platformPos_": v3(0, 0, 5)}, **ghost())
    level.add("GrappleTarget", (330, 60, 0), (12, 12), Sprite=sprite("GHZ_Target.png"), **solid())
    level.add("GrappleTarget", (420, 70, 0), (12, 12), Sprite=sprite("GHZ_Target.png"), **solid())
    # The pit spans the whole gap: a player who misses a swing lands in it wherever they fall.
    level.add("KillPit", (400, -70, 0), (240, 20), Sprite=sprite("GHZ_Spikes.png"), KillBox={}, **ghost())
    # The launcher fires on its own, every two seconds, to the left; each shot waits at the muzzle (10 units in
    # front of it: the launch and aim points are relative to the launcher) until it is fired.
    level.add("Launcher", (260, 40, 0), (10, 10), Sprite=sprite("GHZ_Launcher.png"),
              Projectile={"archetype_": "Projectile", "fireDelay_": 2.0, "speed_": 60.0, "alwaysFire_": True,
                          "continuousFire_": True, "holdTime_": 0.25, "start_": v3(-10, 0, 0),
                          "end_": v3(-110, 0, 0)})
    level.add("WindRegion", (520, 40, 0), (40, 120), Sprite=sprite("GHZ_Wind.png", 0.375),
              WindRegion={"OnlyPlayer": True, "ReleaseGrapple": True, "windVelocity_": v3(0, 200, 0),
                          "windMaxSpeed_": v3(0, 200, 0)}, SoundEmitter={}, **ghost())
    level.add("Ground", (600, -30, 0), (160, 20), Sprite=sprite("GHZ_Ground.png"), **solid())
    level.add("SoundTrigger", (560, 0, 0), (20, 60),
              TriggerComponent={"DoPlaySound": True, "PlayEvent": "Air Lift"}, SoundEmitter={}, **ghost())
    level.add("FinalCheckpoint", (620, -10, 0.5), (6, 20), Sprite=sprite("GHZ_Flag.png"),
              **ghost())
    # The exit stands against a wall at the end of the level, which stops a player whom the wind carried far.
    level.add("LevelExit", (672, 5, 0.5), (16, 50), Sprite=sprite("GHZ_Exit.png"),
              scripts={"LevelExit": {"NextLevel": "Credits"}}, **ghost())
    level.add("Wall", (690, 80, 0), (20, 200), Sprite=sprite("GHZ_Ground.png"), **solid())
    return level


def settings():
    level = Level("Settings")
    level.add("SettingsScreen", (0, 60, 0), (1, 1), SettingsScreenManager={})
    return level


def credits():
    # The credits' lines stand at the spawner's depth + 50.
    level = Level("Credits", depth=0.0)
    level.add("CreditsRoll", (0, 0, 0), (1, 1),
              CreditsSpawner={"startPosition": v3(0, -100, 0), "ScrollSpeed": 16.0, "titleSize": 10.0,
                              "gameNameSize": 24.0, "nameSize": 12.0}, SoundEmitter={},
              scripts={"LevelMusic": {"Music": "MainMusic"}})
    level.add("BackButton", (70, -80, 60), (40, 12), Sprite=sprite("UI_MenuButton_01.png"), SoundEmitter={},
              ButtonComponent=dict(offFile_="UI_MenuButton_01.png", overFile_="UI_MenuButton_01_Down.png",
                                   downFile_="UI_MenuButton_01_Down.png", outFile_="UI_MenuButton_01.png",
                                   loadsMainMenu_=True))
    add_label(level, "BackButton", (70, -80, 60), "Back", size=8)
    return level


def pause_menu():
    """The interface level shown while the game is paused. The interface camera sees one unit per window
    pixel around the window's centre."""
    level = Level("PauseMenu")
    level.add("PausePanel", (0, 0, 0), (420, 440), Sprite=sprite("UI_Menu.png"))
    level.add("PausedTitle", (0, 138, 1), (56, 56), SpriteText=text("Paused", LABEL))
    for name, y, label, behaviour, argument in (("ResumeButton", 60, "Resume", "Resume", ""),
                                                ("MainMenuButton", -20, "Main Menu", "LoadLevel", "Main Menu"),
                                                ("QuitButton", -100, "Quit", "Quit", "")):
        level.add(name, (0, y, 1), (260, 64), Sprite=sprite("UI_MenuButton_01.png"), SoundEmitter={},
                  scripts={"AdvancedButton": {"ButtonText": label, "BehaviorFile": behaviour, "Argument": argument}})
        add_label(level, name, (0, y, 1), label, size=40)
    return level


def lifetime(seconds):
    return {"SelfDestruct": {"Lifetime": seconds}}


def archetypes():
    """The objects the gameplay components spawn, as one-object levels: (name, entry)."""
    holder = Level("Archetypes", depth=0.0)
    # No self-destruct: a platform waits in place until it is dropped, however long that takes.
    holder.add("FallingPlatform", (0, 0, 0), (30, 6), Sprite=sprite("GHZ_Platform.png"),
               RigidBody={"static_": False, "hasGravity_": True}, BoxColliderComp={})
    # At a level object's depth, inside the main camera's range, wherever a launcher leaves it.
    holder.add("Projectile", (0, 0, 10), (6, 6), Sprite=sprite("GHZ_Projectile.png"),
               RigidBody={"static_": False, "hasGravity_": False}, BoxColliderComp={"Ghost": True}, KillBox={},
               scripts=lifetime(4.0))
    # The grapple impact archetypes (particle bursts) are files of their own, not made here.
    return [(entry["~~Name"], entry) for entry in holder.objects]


def main():
    if not os.path.isdir(CONFIG):
        sys.exit("run from the repository root")
    for name, entry in archetypes():
        path = os.path.join(CONFIG, f"Archetype - {name}.arch")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(json.dumps({name: entry}, indent=4))
        print(path)
    first_id = 1
    for level in (main_menu(), green_hill_zone(), settings(), credits(), pause_menu()):
        path = os.path.join(CONFIG, f"Level - {level.name}.json")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(level.text(first_id))
        first_id += len(level.objects)
        print(path)


if __name__ == "__main__":
    main()
