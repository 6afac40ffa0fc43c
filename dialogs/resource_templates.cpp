/*
 * Gathers the resources of many scripts into one set and finds them there by name. FromScripts
 * reads one script at a time into a set of its own, then moves that into the common one, stopping
 * at the first error. The public finders and the check for duplicates share one linear search.
 */
#include "dialogs/resource_templates.h"

#include <algorithm>

#include "dialogs/template_reader.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

template <typename Resource>
const Resource* FindNamed(const std::vector<Resource>& resources, const ResourceName& name) {
  // The pointer returned goes into the vector, so it holds only until the vector grows or goes
  // away.
  const auto found = std::find_if(resources.begin(), resources.end(),
                                  [&](const Resource& resource) { return resource.name.Matches(name); });
  return found == resources.end() ? nullptr : &*found;
}

// Moves the resources of one script over, refusing a name the earlier scripts already used.
template <typename Resource>
bool Merge(std::vector<Resource>& into, std::vector<Resource>& from, std::string_view kind,
           std::string& error) {
  for (Resource& resource : from) {
    // Resources already moved from this same script are searched too, so a name repeated within
    // one script is also refused.
    if (const Resource* first = FindNamed(into, resource.name)) {
      error = resource.location + ": " + std::string(kind) + " " + resource.name.Describe() +
              " defined twice (first at " + first->location + ")";
      return false;
    }
    into.push_back(std::move(resource));
  }
  return true;
}

bool IsResourceScript(std::string_view name) {
  // The name must be longer than the extension: ".rc" alone does not count.
  return name.size() > 3 && EqualsIgnoreCase(name.substr(name.size() - 3), ".rc");
}

}  // namespace

const DialogTemplate* ResourceTemplates::FindDialog(const ResourceName& name) const {
  return FindNamed(dialogs, name);
}

const MenuTemplate* ResourceTemplates::FindMenu(const ResourceName& name) const {
  return FindNamed(menus, name);
}

const AcceleratorTable* ResourceTemplates::FindAccelerators(const ResourceName& name) const {
  return FindNamed(accelerators, name);
}

std::optional<ResourceTemplates> ResourceTemplates::FromScripts(
    std::span<const EmbeddedFile> scripts, std::string& error) {
  ResourceTemplates all;
  for (const EmbeddedFile& file : scripts) {
    if (!IsResourceScript(file.name)) continue;
    std::optional<ResourceTemplates> one = ReadResourceTemplates(file, scripts, error);
    if (!one) return std::nullopt;
    // Each kind is checked apart, so a dialog and a menu may both be named 700.
    if (!Merge(all.dialogs, one->dialogs, "dialog", error) ||
        !Merge(all.menus, one->menus, "menu", error) ||
        !Merge(all.accelerators, one->accelerators, "accelerator table", error)) {
      return std::nullopt;
    }
  }
  return all;
}

}  // namespace vorn
