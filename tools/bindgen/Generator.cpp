/*
 * Turns a list of UI packages into C++ binding sources on disk in two phases: every package is
 * loaded and checked first, and writing begins only when no fault was counted. Run holds the state
 * of one run; its checks report faults through one counter and go on, so a single run can list the
 * problems of several packages. An input list that cannot be read, or a failure while writing,
 * ends the run at once as an exception, which run() turns into exit code 1.
 */
#include "Generator.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "CodeWriter.h"
#include "ExtendedClasses.h"
#include "Manifest.h"
#include "gui/PackageParser.h"

namespace bindgen {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which the comparison in writeIfChanged needs. An empty
// file gives an empty string, so callers can tell it from one that cannot be opened.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string readRequired(const std::string& path, const char* what) {
  auto text = readFile(path);
  if (!text) throw Fault(path + ": cannot read the " + what);
  return *text;
}

// Writes the file unless it already holds exactly this text.
void writeIfChanged(const fs::path& path, const std::string& text) {
  if (auto old = readFile(path); old && *old == text) return;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw Fault(path.string() + ": cannot write");
}

class Run {
 public:
  Run(const Options& o, std::ostream& err) : o_(o), err_(err) {}

  int go() {
    if (!o_.manifestFile.empty()) manifest_ = Manifest::load(o_.manifestFile);
    if (!o_.extendedFile.empty())
      extended_ = ExtendedClasses::parse(readRequired(o_.extendedFile, "list of extended classes"), o_.extendedFile);
    checkListsNameKnownPackages();
    std::vector<BindingPackage> bound;
    std::vector<PackageFileId> files;
    for (const auto& p : o_.packages) {
      auto pkg = load(p);
      // The id has to be read before the next line moves the package away. Unbound packages get an
      // entry too, and the id stays empty when nothing was loaded or the model did not come from a
      // file.
      files.push_back({p.name, pkg && !pkg->fromManifest ? pkg->id : ""});
      if (pkg && p.bound) bound.push_back(std::move(*pkg));
    }
    if (!missing_.empty()) warnMissing();
    if (faults_ > 0) {
      err_ << "fi-bindgen: " << faults_ << " fault" << (faults_ == 1 ? "" : "s") << "; no bindings written\n";
      return 1;
    }
    for (const auto& pkg : bound) write(writePackage(pkg));
    if (!o_.indexName.empty()) write(writeIndex(o_.indexName, bound, files));
    return 0;
  }

 private:
  void fault(const std::string& message) {
    err_ << "error: " << message << "\n";
    ++faults_;
  }

  void warnMissing() const {
    err_ << "warning: " << missing_.size() << " package file" << (missing_.size() == 1 ? " is" : "s are") << " missing in "
         << o_.packageDir << " and bound as the manifest says, with no URLs:";
    for (const auto& name : missing_) err_ << " " << name;
    err_ << "\n";
  }

  // A manifest block or an extended class of a package that is not generated is a typo.
  void checkListsNameKnownPackages() {
    std::set<std::string> names;
    for (const auto& p : o_.packages) names.insert(p.name);
    if (manifest_)
      for (const auto& c : manifest_->components())
        if (!names.count(c.package))
          fault(c.where() + ": package " + c.package + " is not one of the packages bound");
    if (extended_)
      for (const auto& e : extended_->classes())
        if (!names.count(e.package))
          fault(extended_->file() + ":" + std::to_string(e.line) + ": package " + e.package + " is not one of the packages bound");
  }

  // Faults stop at this method, so one bad package does not keep the others from being read; the
  // fault count still blocks the writing. An empty result without a fault means an unbound package
  // whose file is allowed to be missing.
  std::optional<BindingPackage> load(const PackageName& p) {
    try {
      const fs::path path = fs::path(o_.packageDir) / (p.name + ".json");
      BindingPackage pkg;
      if (auto text = readFile(path)) {
        pkg = fromFile(p.name, path.string(), *text);
      } else if (o_.allowMissing) {
        missing_.push_back(p.name);
        if (!p.bound) return std::nullopt;
        // Without a manifest nothing describes the missing package, so an empty model stands in
        // for it.
        pkg = manifest_ ? modelFromManifest(p.name, *manifest_) : BindingPackage{p.name, "", path.string(), true, {}};
      } else {
        throw Fault(path.string() + ": the package file is missing");
      }
      if (extended_ && p.bound) extended_->applyTo(pkg);
      return pkg;
    } catch (const Fault& f) {
      fault(f.what());
    } catch (const gui::PackageError& e) {
      fault(e.what());
    }
    return std::nullopt;
  }

  BindingPackage fromFile(const std::string& name, const std::string& path, const std::string& text) {
    const gui::PackageDesc desc = gui::PackageParser::parse(text, path);
    if (desc.name != name) throw Fault(path + ": the file holds package \"" + desc.name + "\", not \"" + name + "\"");
    BindingPackage pkg = modelPackage(desc);
    // Mismatches are counted here rather than thrown, so each difference is listed and the package
    // still goes on to the check of its extended classes.
    if (manifest_)
      for (const auto& f : checkAgainst(pkg, *manifest_)) fault(f);
    return pkg;
  }

  void write(const std::vector<GeneratedFile>& files) {
    for (const auto& f : files) writeIfChanged(fs::path(o_.outDir) / f.path, f.text);
  }

  // Held by reference: the options and the stream must outlive the Run, as they do for the
  // temporary in run().
  const Options& o_;
  std::ostream& err_;
  std::optional<Manifest> manifest_;
  std::optional<ExtendedClasses> extended_;
  int faults_ = 0;
  std::vector<std::string> missing_;
};

}  // namespace

int run(const Options& options, std::ostream& err) {
  try {
    return Run(options, err).go();
  } catch (const Fault& f) {
    err << "error: " << f.what() << "\n";
  } catch (const std::exception& e) {
    err << "error: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace bindgen
