// FrameworkImages: the framework's own images by id (3129 a database, 3187 and 3188 a folder
// of tables and a table, 3201 and 3202 of queries, 3204 and 3203 of forms, 3206 and 3205 of
// reports), the bitmaps of its resource library TAVFRES with their transparent colour. The
// library is opened on first use and let go at the end of the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/image.h"

class ResourceManager;

constexpr uint16_t FRAMEWORK_IMAGE_DATABASE = 3129;
constexpr uint16_t FRAMEWORK_IMAGE_TABLES = 3187;
constexpr uint16_t FRAMEWORK_IMAGE_TABLE = 3188;
constexpr uint16_t FRAMEWORK_IMAGE_QUERIES = 3201;
constexpr uint16_t FRAMEWORK_IMAGE_QUERY = 3202;
constexpr uint16_t FRAMEWORK_IMAGE_FORM = 3203;
constexpr uint16_t FRAMEWORK_IMAGE_FORMS = 3204;
constexpr uint16_t FRAMEWORK_IMAGE_REPORT = 3205;
constexpr uint16_t FRAMEWORK_IMAGE_REPORTS = 3206;

class FrameworkImages {
 public:
  FrameworkImages();
  FrameworkImages(const FrameworkImages&) = delete;
  FrameworkImages& operator=(const FrameworkImages&) = delete;
  ~FrameworkImages();

  // The image of the id; an empty image for an id the framework has none of.
  Image GetImage(uint16_t nId);
  bool HasImage(uint16_t nId);
  // Lets the library and the images go.
  void Release();

 private:
  std::unique_ptr<ResourceManager> pResources;
  bool bTried = false;
  std::map<uint16_t, Image> aImages;
};
