#!/usr/bin/env python3
"""Turns the component catalogue into the named ECS classes of the game.

Usage: generate_ecs.py CATALOGUE OUTPUT_DIR

Writes, into OUTPUT_DIR/generated/, per context: the components lookup, the
component and listener declarations, the entity class with its accessors, the
matchers, the context class with its unique accessors, the event and cleanup
systems with their features, a state dump; and the Contexts class. Files are
rewritten only when their text changes, so a build recompiles what changed.
"""

import os
import sys
from dataclasses import dataclass, field


@dataclass
class FieldType:
    name: str
    cpp: str
    declaration: str  # an include line or a forward declaration

    @property
    def by_value(self):
        return self.cpp in ("std::int32_t", "float", "bool") or self.cpp.endswith("*") or self.is_enum

    @property
    def is_enum(self):
        return self.name in ("Stage", "ObstacleType", "IncrementalButtonType", "HapticPreset")

    def parameter(self, name):
        return f"{self.cpp} {name}" if self.by_value else f"const {self.cpp}& {name}"


@dataclass
class Field:
    name: str
    type: FieldType
    default: str = ""

    @property
    def parameter_name(self):
        return "new" + self.name[0].upper() + self.name[1:]


@dataclass
class Component:
    name: str
    contexts: list
    fields: list = field(default_factory=list)
    is_flag: bool = False
    is_unique: bool = False
    event: str = ""  # "", "Self", "Any"
    event_on_removed: bool = False
    prefix: str = "is"
    bare: bool = False
    cleanup: bool = False
    index: tuple = None  # (kind, name, builder)
    listener_of: "Component" = None  # set on generated listener components
    listener_context: str = ""

    @property
    def class_name(self):
        return self.name if self.bare else self.name + "Component"

    @property
    def lower(self):
        return self.name[0].lower() + self.name[1:]

    @property
    def is_shared(self):
        return len(self.contexts) > 1

    @property
    def entity_getter(self):
        return self.lower + "Entity"


class Catalogue:
    def __init__(self, path):
        self.contexts = []
        self.index_order = []
        self.types = {}
        self.components = []
        with open(path, encoding="utf-8") as source:
            for number, raw in enumerate(source, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                try:
                    self._parse(line)
                except (KeyError, ValueError) as error:
                    sys.exit(f"{path}:{number}: {error}")
        self.by_context = {context: self._context_components(context) for context in self.contexts}

    def _parse(self, line):
        words = line.split()
        if words[0] == "context":
            self.contexts.append(words[1])
            return
        if words[0] == "indexes":
            self.index_order = words[1:]
            return
        if words[0] == "type":
            for at, word in enumerate(words[2:], 2):
                if word[0] in '<"' or word in ("namespace", "class"):
                    break
            else:
                raise ValueError("a type needs an include or a forward declaration")
            self.types[words[1]] = FieldType(words[1], " ".join(words[2:at]), " ".join(words[at:]))
            return
        contexts = words[0].split(",")
        for context in contexts:
            if context not in self.contexts:
                raise ValueError(f"unknown context {context}")
        component = Component(words[1], contexts)
        for word in words[2:]:
            if word == "flag":
                component.is_flag = True
            elif word == "unique":
                component.is_unique = True
            elif word == "bare":
                component.bare = True
            elif word == "cleanup":
                component.cleanup = True
            elif word.startswith("event="):
                kind, _, removed = word[6:].partition("/")
                if kind not in ("Self", "Any") or removed not in ("", "Removed"):
                    raise ValueError(f"unknown event {word}")
                component.event, component.event_on_removed = kind, removed == "Removed"
            elif word.startswith("prefix="):
                component.prefix = word[7:]
            elif word.startswith("index="):
                kind, name, builder = word[6:].split(":")
                component.index = (kind, name, builder)
            elif ":" in word:
                name, _, rest = word.partition(":")
                type_name, _, default = rest.partition("=")
                component.fields.append(Field(name, self.types[type_name], default))
            else:
                raise ValueError(f"unknown option {word}")
        self.components.append(component)

    def _context_components(self, context):
        own = [c for c in self.components if context in c.contexts]
        listeners = []
        for component in own:
            if not component.event:
                continue
            if component.event == "Any":
                name = "Any" + component.name + "Listener"
            elif component.is_shared:
                name = context + component.name + "Listener"
            else:
                name = component.name + "Listener"
            if component.event_on_removed:
                name = name.replace("Listener", "RemovedListener")
            listener = Component(name, [context], listener_of=component, listener_context=context)
            listener.fields = [Field("value", FieldType("list", f"std::vector<I{name}*>", "<vector>"))]
            listeners.append(listener)
        # Indices follow the order of the class names.
        return sorted(own + listeners, key=lambda c: c.class_name)


# ---------------------------------------------------------------------------
# Names shared by the writers


def interface_name(listener):
    return "I" + listener.name


def event_method(listener):
    source = listener.listener_of
    if source.event == "Any":
        return "OnAny" + source.name
    if source.event_on_removed:
        return "On" + source.name + "Removed"
    return "On" + source.name


def event_system_name(listener):
    return listener.name[: -len("Listener")] + "EventSystem"


def listener_arguments(listener, entity_class):
    source = listener.listener_of
    arguments = [f"{entity_class}& entity"]
    if not source.event_on_removed:
        for f in source.fields:
            arguments.append(f.type.parameter(f.name[0].lower() + f.name[1:]))
    return arguments


def lookup(context):
    return f"{context}ComponentsLookup"


def flag_accessor(component):
    return component.prefix + component.name


def shared_instance(component):
    return component.lower + "Component"


# ---------------------------------------------------------------------------
# Writers


class Writer:
    def __init__(self, catalogue, out_dir):
        self.catalogue = catalogue
        self.out_dir = os.path.join(out_dir, "generated")
        os.makedirs(self.out_dir, exist_ok=True)
        self.written = []

    def emit(self, name, text):
        path = os.path.join(self.out_dir, name)
        text = "// Generated from the component catalogue by tools/generate_ecs.py. Do not edit.\n" + text
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as existing:
                old = existing.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as target:
                target.write(text)
        self.written.append(name)

    def type_declarations(self, components):
        lines = set()
        for component in components:
            for f in component.fields:
                if f.type.name != "list":
                    lines.add(self._declaration_line(f.type.declaration))
        return "\n".join(sorted(lines))

    @staticmethod
    def _declaration_line(declaration):
        if declaration[0] in '<"':
            return f"#include {declaration}"
        return declaration

    # -- components -----------------------------------------------------

    def struct(self, component):
        if component.listener_of:
            return f"struct {component.class_name} final : public ecs::ListenerComponent<{interface_name(component)}> {{}};"
        lines = [f"struct {component.class_name} final : public ecs::IComponent {{"]
        for f in component.fields:
            initialiser = "{}"
            if f.default:
                initialiser = "{" + ", ".join(f"{v}.0F" if "." not in v else v + "F" for v in f.default.split(",")) + "}"
            lines.append(f"    {f.type.cpp} {f.name}{initialiser};")
        lines.append("};")
        return "\n".join(lines)

    def shared_components(self):
        shared = [c for c in self.catalogue.components if c.is_shared]
        parts = ["#pragma once", "", '#include "ecs/framework/EntityInline.h"', '#include "ecs/framework/IComponent.h"',
                 '#include "ecs/framework/SharedInterface.h"', self.type_declarations(shared), ""]
        for component in shared:
            parts.append(self.struct(component))
            parts.append("")
            parts.append(self.shared_interface(component))
            parts.append("")
        self.emit("SharedComponents.h", "\n".join(parts))

    def shared_interface(self, component):
        # Non-virtual: the entity is the object this interface is a base of
        # (ecs/framework/SharedInterface.h), the index the one its context gives.
        name = f"I{component.name}Entity"
        number = self.shared_number(component)
        lines = [f"// What every entity class that carries {component.name} offers, with its own context's index.",
                 f"class {name} {{", "public:"]
        index = "sharedIndex()"
        entity = "sharedEntity()"
        if component.is_flag:
            accessor = flag_accessor(component)
            lines += [
                "    // One shared object for the flag in every context that carries it.",
                f"    static inline {component.class_name} {shared_instance(component)}{{}};",
                f"    [[nodiscard]] bool {accessor}() const {{ return {entity}.HasComponent({index}); }}",
                f"    void {accessor}(bool value) {{ {entity}.SetFlag({index}, value, {shared_instance(component)}); }}",
            ]
        else:
            cls = component.class_name
            parameters = ", ".join(f.type.parameter(f.parameter_name) for f in component.fields)
            fill = self.fill(component)
            lines += [
                f"    [[nodiscard]] {cls}& {component.lower}() const {{ return *static_cast<{cls}*>({entity}.GetComponent({index})); }}",
                f"    [[nodiscard]] bool has{component.name}() const {{ return {entity}.HasComponent({index}); }}",
                f"    void Add{component.name}({parameters}) {{ {entity}.AddWith<{cls}>({index}, {fill}); }}",
                f"    void Replace{component.name}({parameters}) {{ {entity}.{self.replace_kind(component)}<{cls}>({index}, {fill}); }}",
                f"    void Remove{component.name}() {{ {entity}.RemoveComponent({index}); }}",
            ]
        lines += [
            "",
            "private:",
            "    [[nodiscard]] ecs::Entity& sharedEntity() { return ecs::EntityOfInterface(*this); }",
            "    [[nodiscard]] const ecs::Entity& sharedEntity() const { return ecs::EntityOfInterface(*this); }",
            f"    [[nodiscard]] int sharedIndex() const {{ return ecs::SharedComponentIndex(sharedEntity(), {number}); }}",
        ]
        lines.append("};")
        return "\n".join(lines)

    def shared_number(self, component):
        return [c.name for c in self.catalogue.components if c.is_shared].index(component.name)

    @staticmethod
    def fill(component):
        cls = component.class_name
        return f"[&]({cls}& component) {{{''.join(f' component.{f.name} = {f.parameter_name};' for f in component.fields)} }}"

    @staticmethod
    def replace_kind(component):
        # Writing in place would let one argument that refers into the component
        # see another field already overwritten; such components swap in a pooled copy.
        by_reference = [f for f in component.fields if not f.type.by_value]
        return "ReplaceWith" if len(component.fields) < 2 or not by_reference else "ReplaceBySwap"

    def context_components(self, context):
        components = self.catalogue.by_context[context]
        own = [c for c in components if not c.is_shared]
        listeners = [c for c in components if c.listener_of]
        parts = ["#pragma once", "", '#include "ecs/framework/IComponent.h"', '#include "ecs/framework/ListenerComponent.h"',
                 '#include "generated/SharedComponents.h"', self.type_declarations(own), "",
                 f"class {context}Entity;", ""]
        for listener in listeners:
            arguments = ", ".join(listener_arguments(listener, f"{context}Entity"))
            parts.append(f"class {interface_name(listener)} {{")
            parts.append("public:")
            parts.append(f"    virtual ~{interface_name(listener)}() = default;")
            parts.append(f"    virtual void {event_method(listener)}({arguments}) = 0;")
            parts.append("};")
            parts.append("")
        for component in own:
            parts.append(self.struct(component))
            parts.append("")
        self.emit(f"{context}Components.h", "\n".join(parts))

    # -- lookup -----------------------------------------------------------

    def lookup(self, context):
        components = self.catalogue.by_context[context]
        name = lookup(context)
        count = len(components)
        lines = ["#pragma once", "", "#include <array>", "#include <string_view>", "#include <typeinfo>", "",
                 '#include "ecs/framework/ComponentArena.h"', "",
                 f"// Component indices of the {context} context.", f"struct {name} {{"]
        for index, component in enumerate(components):
            lines.append(f"    static constexpr int {component.name} = {index};")
        lines.append(f"    static constexpr int TotalComponents = {count};")
        names = ", ".join(f'"{c.name}"' for c in components)
        lines.append(f"    static constexpr std::array<std::string_view, {count}> componentNames{{{names}}};")
        lines.append(f"    static const std::array<const std::type_info*, {count}> componentTypes;")
        lines.append(f"    static const std::array<ecs::ComponentClass, {count}> componentClasses;")
        shared = [c for c in self.catalogue.components if c.is_shared]
        indices = ", ".join(str(components.index(c)) if c in components else "-1" for c in shared)
        lines.append("    // By the catalogue's number for each component that several contexts share.")
        lines.append(f"    static constexpr std::array<int, {len(shared)}> sharedIndices{{{{{indices}}}}};")
        lines.append("};")
        self.emit(f"{name}.h", "\n".join(lines) + "\n")
        # Qualified: inside the lookup, a bare class name such as EarningEntity is the index constant.
        types = ", ".join(f"&typeid(::{c.class_name})" for c in components)
        classes = ", ".join(f"ecs::ComponentClass::Of<::{c.class_name}>()" for c in components)
        source = [f'#include "generated/{name}.h"', "", f'#include "generated/{context}Components.h"', "",
                  f"const std::array<const std::type_info*, {count}> {name}::componentTypes{{{{{types}}}}};",
                  f"const std::array<ecs::ComponentClass, {count}> {name}::componentClasses{{{{{classes}}}}};", ""]
        self.emit(f"{name}.cpp", "\n".join(source))

    # -- entity -------------------------------------------------------------

    def entity(self, context):
        components = self.catalogue.by_context[context]
        bases = ["public ecs::Entity"] + [f"public I{c.name}Entity" for c in components if c.is_shared]
        lines = ["#pragma once", "", "#include <type_traits>", "", '#include "ecs/framework/EntityInline.h"',
                 '#include "ecs/framework/ListenerRegistration.h"', f'#include "generated/{context}Components.h"',
                 f'#include "generated/{lookup(context)}.h"', "",
                 f"class {context}Entity final : {', '.join(bases)} {{", "public:", "    using ecs::Entity::Entity;", ""]
        for component in components:
            lines.extend(self.entity_accessors(context, component))
        lines += ["};", "",
                  "// The shared interfaces lead back to the entity through its address and add no bytes to it.",
                  f"static_assert(std::is_standard_layout_v<{context}Entity> && sizeof({context}Entity) == sizeof(ecs::Entity));"]
        self.emit(f"{context}Entity.h", "\n".join(lines) + "\n")

    def entity_accessors(self, context, c):
        # A shared component's accessors here hide the interface's: the same
        # calls with this context's index known at compile time.
        index = f"{lookup(context)}::{c.name}"
        if c.is_flag:
            accessor = flag_accessor(c)
            instance = [] if c.is_shared else [f"    static inline {c.class_name} {shared_instance(c)}{{}};"]
            return instance + [
                f"    [[nodiscard]] bool {accessor}() const {{ return HasComponent({index}); }}",
                f"    void {accessor}(bool value) {{ SetFlag({index}, value, {shared_instance(c)}); }}",
                "",
            ]
        cls = c.class_name
        parameters = ", ".join(f.type.parameter(f.parameter_name) for f in c.fields)
        fill = self.fill(c)
        out = [
            f"    [[nodiscard]] {cls}& {c.lower}() const {{ return *static_cast<{cls}*>(GetComponent({index})); }}",
            f"    [[nodiscard]] bool has{c.name}() const {{ return HasComponent({index}); }}",
            f"    void Add{c.name}({parameters}) {{ AddWith<{cls}>({index}, {fill}); }}",
            f"    void Replace{c.name}({parameters}) {{ {self.replace_kind(c)}<{cls}>({index}, {fill}); }}",
            f"    void Remove{c.name}() {{ RemoveComponent({index}); }}",
        ]
        if c.listener_of:
            listener = interface_name(c)
            out += [
                "    // Registers one more listener; a listener added twice is called twice.",
                f"    void Add{c.name}({listener}* value) {{ ecs::AddListener<{cls}>(*this, {index}, value); }}",
                "    // Drops the first registration of the listener; the entity must have the list.",
                f"    void Remove{c.name}({listener}* value, bool removeComponentWhenEmpty = true) {{ ecs::RemoveListener<{cls}>(*this, {index}, value, removeComponentWhenEmpty); }}",
            ]
        out.append("")
        return out

    # -- matcher ------------------------------------------------------------

    def matcher(self, context):
        components = self.catalogue.by_context[context]
        name = f"{context}Matcher"
        lines = ["#pragma once", "", "#include <array>", "#include <initializer_list>", "",
                 '#include "ecs/framework/Matcher.h"', "",
                 f"// One kept matcher per component of the {context} context, and the",
                 "// all-of and any-of makers that print with this context's names.",
                 f"struct {name} {{"]
        for component in components:
            lines.append(f"    static const ecs::Matcher& {component.name}();")
        lines += [
            "    static ecs::Matcher AllOf(std::initializer_list<int> indices);",
            "    static ecs::Matcher AnyOf(std::initializer_list<int> indices);",
            "    template <class... TMatchers>",
            "    static ecs::Matcher AllOf(const ecs::Matcher& first, const TMatchers&... rest) {",
            "        const std::array<const ecs::Matcher*, 1 + sizeof...(rest)> matchers{&first, &rest...};",
            "        return ecs::Matcher::AllOf(matchers);",
            "    }",
            "    template <class... TMatchers>",
            "    static ecs::Matcher AnyOf(const ecs::Matcher& first, const TMatchers&... rest) {",
            "        const std::array<const ecs::Matcher*, 1 + sizeof...(rest)> matchers{&first, &rest...};",
            "        return ecs::Matcher::AnyOf(matchers);",
            "    }",
            "};",
        ]
        self.emit(f"{name}.h", "\n".join(lines) + "\n")
        source = [f'#include "generated/{name}.h"', "", f'#include "generated/{lookup(context)}.h"', "",
                  "namespace {", "", "ecs::Matcher Named(ecs::Matcher matcher) {",
                  f"    matcher.componentNames({lookup(context)}::componentNames);", "    return matcher;", "}", "",
                  "}  // namespace", ""]
        for component in components:
            source += [
                f"const ecs::Matcher& {name}::{component.name}() {{",
                f"    static const ecs::Matcher matcher = Named(ecs::Matcher::AllOf({{{lookup(context)}::{component.name}}}));",
                "    return matcher;",
                "}",
                "",
            ]
        source += [
            f"ecs::Matcher {name}::AllOf(std::initializer_list<int> indices) {{ return Named(ecs::Matcher::AllOf(indices)); }}",
            "",
            f"ecs::Matcher {name}::AnyOf(std::initializer_list<int> indices) {{ return Named(ecs::Matcher::AnyOf(indices)); }}",
            "",
        ]
        self.emit(f"{name}.cpp", "\n".join(source))

    # -- context ------------------------------------------------------------

    def context(self, context):
        uniques = [c for c in self.catalogue.by_context[context] if c.is_unique]
        name = f"{context}Context"
        entity = f"{context}Entity"
        lines = ["#pragma once", "", '#include "ecs/framework/Context.h"', f'#include "generated/{entity}.h"',
                 f'#include "generated/{context}Matcher.h"', "", f"class {name} final : public ecs::Context<{entity}> {{",
                 "public:", f"    {name}();", ""]
        source = [f'#include "generated/{name}.h"', "", '#include "ecs/framework/EcsException.h"', "",
                  f"{name}::{name}()",
                  f"    : ecs::Context<{entity}>(ecs::ContextInfo{{\"{context}\", {lookup(context)}::componentNames, {lookup(context)}::componentTypes, {lookup(context)}::componentClasses, {lookup(context)}::sharedIndices}},",
                  f"                             {lookup(context)}::TotalComponents, 0) {{}}", ""]
        for c in uniques:
            getter = c.entity_getter
            lines.append(f"    [[nodiscard]] {entity}* {getter}() {{ return GetGroup({context}Matcher::{c.name}()).GetSingleEntity(); }}")
            if c.is_flag:
                accessor = flag_accessor(c)
                lines += [
                    f"    [[nodiscard]] bool {accessor}() {{ return {getter}() != nullptr; }}",
                    f"    void {accessor}(bool value);",
                    "",
                ]
                source += [
                    f"void {name}::{accessor}(bool value) {{",
                    f"    {entity}* entity = {getter}();",
                    "    if (value == (entity != nullptr)) {",
                    "        return;",
                    "    }",
                    "    if (value) {",
                    f"        CreateEntity()->{accessor}(true);",
                    "    } else {",
                    "        entity->Destroy();",
                    "    }",
                    "}",
                    "",
                ]
                continue
            parameters = ", ".join(f.type.parameter(f.parameter_name) for f in c.fields)
            arguments = ", ".join(f.parameter_name for f in c.fields)
            lines += [
                f"    [[nodiscard]] {c.class_name}& {c.lower}() {{ return {getter}()->{c.lower}(); }}",
                f"    [[nodiscard]] bool has{c.name}() {{ return {getter}() != nullptr; }}",
                f"    // Errors when the context already has one; use Replace{c.name} then.",
                f"    {entity}* Set{c.name}({parameters});",
                f"    void Replace{c.name}({parameters});",
                f"    // Destroys the whole entity that carries it; it must exist.",
                f"    void Remove{c.name}() {{ {getter}()->Destroy(); }}",
                "",
            ]
            source += [
                f"{entity}* {name}::Set{c.name}({parameters}) {{",
                f"    if (has{c.name}()) {{",
                f'        throw ecs::UniqueComponentAlreadySet("{c.name}", "{context}", "{c.class_name}", "{getter}");',
                "    }",
                f"    {entity}* entity = CreateEntity();",
                f"    entity->Add{c.name}({arguments});",
                "    return entity;",
                "}",
                "",
                f"void {name}::Replace{c.name}({parameters}) {{",
                f"    if ({entity}* entity = {getter}()) {{",
                f"        entity->Replace{c.name}({arguments});",
                "    } else {",
                f"        Set{c.name}({arguments});",
                "    }",
                "}",
                "",
            ]
        lines.append("};")
        self.emit(f"{name}.h", "\n".join(lines) + "\n")
        self.emit(f"{name}.cpp", "\n".join(source))

    # -- event and cleanup systems -------------------------------------------

    def event_systems(self, context):
        listeners = [c for c in self.catalogue.by_context[context] if c.listener_of]
        if not listeners:
            return
        listeners.sort(key=lambda c: c.listener_of.name)
        entity = f"{context}Entity"
        feature = f"{context}EventSystems"
        lines = ["#pragma once", "", '#include "ecs/framework/EventSystem.h"', '#include "ecs/framework/Feature.h"',
                 f'#include "generated/{context}Context.h"', "", "class Contexts;", ""]
        source = [f'#include "generated/{feature}.h"', "", '#include "generated/Contexts.h"', ""]
        for listener in listeners:
            lines += self.event_system_declaration(listener, entity)
            source += self.event_system_definition(context, listener)
        self.emit_feature(feature, lines, source, [event_system_name(l) for l in listeners])

    def event_system_declaration(self, listener, entity):
        """The class of one event system: the framework's template and how it calls a listener."""
        source = listener.listener_of
        name = event_system_name(listener)
        kind = "Any" if source.event == "Any" else ("Removed" if source.event_on_removed else "Added")
        values = "ecs::NoValues" if source.is_flag or source.event_on_removed else source.class_name
        call_arguments = ["entity"] + [f"values.{f.name}" for f in source.fields if values != "ecs::NoValues"]
        parameters = f"{interface_name(listener)}& listener, {entity}& entity"
        if values != "ecs::NoValues":
            parameters += f", const {values}& values"
        return [f"class {name} final : public ecs::EventSystem<{name}, {entity}, {listener.class_name}, {values}, ecs::EventKind::{kind}> {{",
                "public:", f"    explicit {name}(Contexts& contexts);",
                f"    static void Announce({parameters}) {{ listener.{event_method(listener)}({', '.join(call_arguments)}); }}",
                "};", ""]

    def event_system_definition(self, context, listener):
        name = event_system_name(listener)
        member = context[0].lower() + context[1:]
        return [f"{name}::{name}(Contexts& contexts)",
                f"    : EventSystem(contexts.{member}(), {context}Matcher::{listener.listener_of.name}(), {context}Matcher::{listener.name}()) {{}}",
                ""]

    def cleanup_systems(self, context):
        flagged = [c for c in self.catalogue.by_context[context] if c.cleanup]
        if not flagged:
            return
        entity = f"{context}Entity"
        feature = f"{context}CleanupSystems"
        lines = ["#pragma once", "", '#include "ecs/framework/DestroyFlaggedSystem.h"', '#include "ecs/framework/Feature.h"',
                 f'#include "generated/{context}Context.h"', "", "class Contexts;", ""]
        source = [f'#include "generated/{feature}.h"', "", '#include "generated/Contexts.h"', ""]
        for component in flagged:
            system = f"Destroy{component.name}{context}System"
            lines += [f"class {system} final : public ecs::DestroyFlaggedSystem<{entity}> {{", "public:",
                      f"    explicit {system}(Contexts& contexts);", "};", ""]
            source += [f"{system}::{system}(Contexts& contexts)",
                       f"    : DestroyFlaggedSystem(contexts.{context[0].lower() + context[1:]}().GetGroup({context}Matcher::{component.name}())) {{}}",
                       ""]
        self.emit_feature(feature, lines, source, [f"Destroy{c.name}{context}System" for c in flagged])

    def emit_feature(self, feature, lines, source, members):
        """Writes the feature class after the systems it adds, in the order given."""
        lines += [f"class {feature} final : public ecs::Feature {{", "public:",
                  f"    explicit {feature}(Contexts& contexts);", "};", ""]
        source += [f"{feature}::{feature}(Contexts& contexts) : ecs::Feature(\"{feature}\") {{"]
        source += [f"    Add<{member}>(contexts);" for member in members]
        source += ["}", ""]
        self.emit(f"{feature}.h", "\n".join(lines))
        self.emit(f"{feature}.cpp", "\n".join(source))

    # -- dump ---------------------------------------------------------------

    def dump(self):
        lines = ["#pragma once", "", "#include <nlohmann/json.hpp>", "", "class Contexts;", "",
                 "// Every entity of every context as JSON, entities by creation index, each an",
                 "// object keyed by component name (flags as true, listener lists as their size).",
                 "nlohmann::json DumpContexts(Contexts& contexts);", ""]
        self.emit("ContextsDump.h", "\n".join(lines))
        source = ['#include "generated/ContextsDump.h"', "", "#include <algorithm>", "#include <vector>", "",
                  '#include "ecs/framework/DumpValue.h"', '#include "generated/Contexts.h"', "", "namespace {", ""]
        for context in self.catalogue.contexts:
            entity = f"{context}Entity"
            source += [f"nlohmann::json DumpEntity(const {entity}& entity) {{",
                       "    nlohmann::json out = nlohmann::json::object();",
                       '    out["id"] = entity.creationIndex();']
            for c in self.catalogue.by_context[context]:
                if c.is_flag:
                    source += [f"    if (entity.{flag_accessor(c)}()) {{", f'        out["{c.name}"] = true;', "    }"]
                elif c.listener_of:
                    source += [f"    if (entity.has{c.name}()) {{",
                               f'        out["{c.name}"] = entity.{c.lower}().value.size();', "    }"]
                else:
                    source += [f"    if (entity.has{c.name}()) {{", f"        const auto& component = entity.{c.lower}();",
                               f'        auto& fields = out["{c.name}"] = nlohmann::json::object();']
                    for f in c.fields:
                        source.append(f'        fields["{f.name}"] = ecs::DumpValue(component.{f.name}, "{f.type.name}");')
                    source.append("    }")
            source += ["    return out;", "}", ""]
        source += ["template <class TContext>", "nlohmann::json DumpEntities(TContext& context) {",
                   "    std::vector<typename TContext::EntityType*> entities;", "    context.GetEntities(entities);",
                   "    std::sort(entities.begin(), entities.end(),",
                   "              [](const auto* a, const auto* b) { return a->creationIndex() < b->creationIndex(); });",
                   "    nlohmann::json out = nlohmann::json::array();", "    for (const auto* entity : entities) {",
                   "        out.push_back(DumpEntity(*entity));", "    }", "    return out;", "}", "",
                   "}  // namespace", "", "nlohmann::json DumpContexts(Contexts& contexts) {",
                   "    nlohmann::json out = nlohmann::json::object();"]
        for context in self.catalogue.contexts:
            source.append(f'    out["{context}"] = DumpEntities(contexts.{context[0].lower() + context[1:]}());')
        source += ["    return out;", "}", ""]
        self.emit("ContextsDump.cpp", "\n".join(source))

    # -- contexts -----------------------------------------------------------

    def contexts(self):
        contexts = self.catalogue.contexts
        members = [(c, c[0].lower() + c[1:]) for c in contexts]
        indexed = [c for c in self.catalogue.by_context["Game"] if c.index]
        order = self.catalogue.index_order
        if sorted(c.index[2] for c in indexed) != sorted(order):
            sys.exit("the indexes line must name every index builder once")
        indexed.sort(key=lambda c: order.index(c.index[2]))
        lines = ["#pragma once", "", "#include <array>", "#include <memory>", "#include <string_view>", ""]
        lines += [f'#include "generated/{c}Context.h"' for c in contexts]
        lines += ["", "// The ten contexts of the game, created in this order and shared by the whole run.",
                  "class Contexts {", "public:",
                  "    // The one shared instance, created on first use.", "    static Contexts& sharedInstance();",
                  "    // Replaces the shared instance (tests start each case from a fresh one).",
                  "    static void sharedInstance(std::unique_ptr<Contexts> contexts);", "",
                  "    Contexts();", "    Contexts(const Contexts&) = delete;", "    Contexts& operator=(const Contexts&) = delete;", ""]
        for component in indexed:
            lines.append(f'    static constexpr std::string_view {component.index[1]} = "{component.index[1]}";')
        lines.append("")
        for context, member in members:
            lines.append(f"    [[nodiscard]] {context}Context& {member}() {{ return {member}_; }}")
        lines += ["", f"    // A new array of the contexts, in creation order.",
                  f"    [[nodiscard]] std::array<ecs::ContextBase*, {len(contexts)}> allContexts();",
                  "    // Resets every context in creation order.", "    void Reset();", "",
                  "    // Builders of the Game context's entity indexes, run by the constructor."]
        for component in indexed:
            lines.append(f"    void {component.index[2]}();")
        lines += ["", "private:"]
        lines += [f"    {context}Context {member}_;" for context, member in members]
        lines += ["};", ""]
        self.emit("Contexts.h", "\n".join(lines))
        source = ['#include "generated/Contexts.h"', "", "#include <string>", "", '#include "ecs/framework/EntityIndex.h"']
        types = sorted({self.catalogue.types[f.type.name].declaration for c in indexed for f in c.fields[:1]})
        source += [self._declaration_line(t) for t in types if t[0] in '<"']
        source += ["", "namespace {", "", "std::unique_ptr<Contexts>& SharedSlot() {",
                   "    static std::unique_ptr<Contexts> shared;", "    return shared;", "}", "", "}  // namespace", "",
                   "Contexts& Contexts::sharedInstance() {", "    auto& shared = SharedSlot();", "    if (!shared) {",
                   "        shared = std::make_unique<Contexts>();", "    }", "    return *shared;", "}", "",
                   "void Contexts::sharedInstance(std::unique_ptr<Contexts> contexts) { SharedSlot() = std::move(contexts); }",
                   "", "Contexts::Contexts() {"]
        source += [f"    {component.index[2]}();" for component in indexed]
        source += ["}", "", f"std::array<ecs::ContextBase*, {len(contexts)}> Contexts::allContexts() {{",
                   "    return {" + ", ".join(f"&{m}_" for _, m in members) + "};", "}", "",
                   "void Contexts::Reset() {", "    for (ecs::ContextBase* context : allContexts()) {",
                   "        context->Reset();", "    }", "}", ""]
        for component in indexed:
            kind, index_name, builder = component.index
            key = component.fields[0]
            template = "PrimaryEntityIndex" if kind == "unique" else "EntityIndex"
            source += [
                f"void Contexts::{builder}() {{",
                f"    auto& group = game_.GetGroup(GameMatcher::AllOf(GameMatcher::{component.name}()).NoneOf({{GameComponentsLookup::Destroyed}}));",
                f"    game_.AddEntityIndex(std::make_unique<ecs::{template}<GameEntity, {key.type.cpp}>>(",
                f"        std::string({index_name}), group,",
                "        [](GameEntity& entity, ecs::IComponent* component) {",
                "            // The changed component when it is ours (so that a replace drops the old key),",
                "            // otherwise the entity's current one; the index hands over only ours.",
                f"            const auto* changed = static_cast<const {component.class_name}*>(component);",
                f"            return (changed != nullptr ? *changed : entity.{component.lower}()).{key.name};",
                "        },",
                f"        GameComponentsLookup::{component.name}));",
                "}",
                "",
            ]
        self.emit("Contexts.cpp", "\n".join(source))

    def run(self):
        self.shared_components()
        for context in self.catalogue.contexts:
            self.context_components(context)
            self.lookup(context)
            self.entity(context)
            self.matcher(context)
            self.context(context)
            self.event_systems(context)
            self.cleanup_systems(context)
        self.contexts()
        self.dump()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    catalogue = Catalogue(sys.argv[1])
    writer = Writer(catalogue, sys.argv[2])
    writer.run()
    with open(os.path.join(writer.out_dir, "sources.txt"), "w", encoding="utf-8") as listing:
        listing.write("\n".join(sorted(n for n in writer.written if n.endswith(".cpp"))) + "\n")


if __name__ == "__main__":
    main()
